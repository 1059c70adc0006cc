#pragma once
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

/// A backend without output, for headless runs and tests. A voice counts as playing until its
/// clip's duration has passed on the engine's real-time clock (Time::realtimeSinceStartup), so a
/// headless run sees sounds start and end exactly as frames advance.
class SilentAudioBackend : public AudioBackend {
public:
    VoiceId play(const VoiceRequest& request) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void setVolume(VoiceId voice, float volume) override;
    float volume(VoiceId voice) const override;
    void stopAll() override { voices.clear(); }
    int playingCount() const override;
    std::string driverName() const override { return "silent"; }

private:
    struct Voice {
        double start;
        double length;
        bool loop;
        float volume;
    };
    std::unordered_map<VoiceId, Voice> voices;
    VoiceId nextId = 1;
};
