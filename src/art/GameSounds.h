#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

class AudioClip;

/// The game's synthesised sounds and music, by the positions and names of the game's sound and
/// music tables. Every clip is rendered once, on its first play (or ahead of it, see prepare),
/// and shared; clips never change afterwards. A clip's length is known without rendering it.
/// Safe to call from any thread.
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

    /// Starts rendering every clip on worker threads (once), so that the music, which takes tens
    /// of milliseconds a track, is ready by the time the menu plays it. For runs that will be
    /// heard; a silent run never needs to call it.
    static void prepare();

    /// Synthesises every sound, then both tracks, afresh and uncached (for benchmarks and tools).
    static std::vector<std::shared_ptr<const AudioClip>> buildAll();
};
