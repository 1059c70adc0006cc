#pragma once
#include <memory>

#include "platform/audio/AudioBackend.h"

/// Sound output through SDL_mixer. Each voice takes one mixer channel; clips are converted to the
/// device format on their first play and the converted copy is freed once the clip is gone.
class MixerAudioBackend : public AudioBackend {
public:
    /// Opens the sound device; when there is none, restarts SDL's audio with the dummy driver.
    /// Null when even that fails (the caller falls back to silence). Never throws.
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    VoiceId play(const VoiceRequest& request) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void setVolume(VoiceId voice, float volume) override;
    float volume(VoiceId voice) const override;
    void stopAll() override;
    int playingCount() const override;
    std::string driverName() const override;

private:
    struct State;
    explicit MixerAudioBackend(std::unique_ptr<State> state);
    std::unique_ptr<State> state;
};
