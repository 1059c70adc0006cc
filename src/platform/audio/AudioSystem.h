#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Weak.h"

class AudioSource;

/// One sound started through the audio system, as the record lists it.
struct AudioPlayRecord {
    std::string clip;     ///< the clip's name
    std::string source;   ///< name of the object of the AudioSource that played it ("" when none)
    bool oneShot = false; ///< playOneShot (overlapping) rather than play
    bool loop = false;
    float volume = 1;     ///< effective volume at the start, 0 when muted
    VoiceId voice = 0;    ///< the voice started, 0 when it could not play
    long long frame = 0;  ///< Time::frameCount at the start
    double time = 0;      ///< Time::realtimeSinceStartup at the start, seconds
};

/// The engine's sound output. Owned by the Engine (add it at start-up, before any sound plays);
/// AudioSources reach it through AudioSystem::of. Main thread only.
///
/// Output::DEVICE plays through SDL_mixer; when no sound device opens it uses SDL's dummy driver,
/// and when that fails too it falls back to silence, so a missing device never stops the game.
/// Output::SILENT plays nothing and tracks voices on the engine clock (headless runs, tests).
/// Every backend keeps the record of what started (the last `recordLimit` plays).
class AudioSystem : public EngineSystem {
public:
    enum class Output { SILENT, DEVICE };
    static constexpr std::size_t recordLimit = 4096;

    explicit AudioSystem(Output wanted = Output::SILENT);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The engine's audio system; adds a silent one when the engine has none yet.
    static AudioSystem& of(Engine& engine);

    /// The output actually running (DEVICE may have fallen back to SILENT).
    Output output() const { return running; }
    /// "silent", or the SDL audio driver ("pulseaudio", "dummy", ...).
    std::string driverName() const { return backend->driverName(); }

    /// Starts a voice and records it; 0 when nothing could play. `sourceName` is only recorded.
    VoiceId play(const VoiceRequest& request, const std::string& sourceName, bool oneShot);
    void stop(VoiceId voice) { backend->stop(voice); }
    bool isPlaying(VoiceId voice) const { return voice && backend->isPlaying(voice); }
    void setVolume(VoiceId voice, float volume) { backend->setVolume(voice, volume); }
    /// The voice's volume now, -1 when it is not playing.
    float volumeOf(VoiceId voice) const { return voice ? backend->volume(voice) : -1.f; }
    void stopAll() { backend->stopAll(); }
    int playingCount() const { return backend->playingCount(); }

    /// What started, oldest first.
    const std::vector<AudioPlayRecord>& played() const { return record; }
    void clearPlayed() { record.clear(); }
    /// How many records name the clip.
    int playCount(const std::string& clipName) const;

    /// A source that holds voices; its volume and mute are applied every frame until it goes quiet.
    void track(AudioSource* source);
    void frameEnd() override;

private:
    std::unique_ptr<AudioBackend> backend;
    Output running = Output::SILENT;
    std::vector<AudioPlayRecord> record;
    std::vector<Weak<Component>> tracked;
};
