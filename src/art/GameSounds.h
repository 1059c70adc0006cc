#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

class AudioClip;

/// The game's synthesised sounds and music, by the positions and names of the game's sound and
/// music tables. Every clip is built once, on the first request (all together, in a few tens of
/// milliseconds), and shared; clips never change afterwards. Safe to call from any thread.
class GameSounds {
public:
    static constexpr int soundCount = 32;
    static constexpr int musicCount = 2;

    /// Sound names in table order: 0 "Button" ... 31 "CrystalCollectable".
    static const std::array<const char*, soundCount>& soundNames();
    /// Music names in table order: 0 "Menu", 1 "InGame".
    static const std::array<const char*, musicCount>& musicNames();

    /// The sound at `index`, or null outside 0..31. The clip's name is the table name.
    static std::shared_ptr<const AudioClip> sound(int index);
    /// The sound of that name, or null.
    static std::shared_ptr<const AudioClip> sound(const std::string& name);
    /// The music track at `index` (a seamless stereo loop), or null outside 0..1.
    static std::shared_ptr<const AudioClip> music(int index);
    static std::shared_ptr<const AudioClip> music(const std::string& name);

    /// Synthesises every sound, then both tracks, afresh and uncached (for benchmarks and tools).
    static std::vector<std::shared_ptr<const AudioClip>> buildAll();
};
