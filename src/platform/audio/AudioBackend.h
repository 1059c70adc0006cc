#pragma once
#include <cstdint>
#include <memory>
#include <string>

class AudioClip;

/// Identifies one playing sound (a voice); 0 is never a valid voice.
using VoiceId = std::uint64_t;

/// What a voice plays: the clip, how loud (0..1, after mute), and whether it repeats.
struct VoiceRequest {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;
};

/// The sound output behind AudioSystem. Main thread only; a backend never calls back into the
/// game. Voices end by themselves when a non-looping clip has played out.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts a voice; 0 when it cannot play (no free channel, empty clip).
    virtual VoiceId play(const VoiceRequest& request) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    /// The voice's volume 0..1, or -1 when it is not playing.
    virtual float volume(VoiceId voice) const = 0;
    virtual void stopAll() = 0;
    /// Voices playing now.
    virtual int playingCount() const = 0;
    /// "silent", or the SDL audio driver in use ("pulseaudio", "dummy", ...).
    virtual std::string driverName() const = 0;
};
