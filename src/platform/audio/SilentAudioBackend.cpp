#include "platform/audio/SilentAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

VoiceId SilentAudioBackend::play(const VoiceRequest& request) {
    if (!request.clip || request.clip->frameCount() == 0) return 0;
    // Finished voices are dropped here rather than every frame; the map stays small.
    std::erase_if(voices, [this](const auto& v) { return !isPlaying(v.first); });
    VoiceId id = nextId++;
    voices[id] = Voice{Time::realtimeSinceStartup, request.clip->duration(), request.loop, request.volume};
    return id;
}

void SilentAudioBackend::stop(VoiceId voice) { voices.erase(voice); }

bool SilentAudioBackend::isPlaying(VoiceId voice) const {
    auto it = voices.find(voice);
    if (it == voices.end()) return false;
    const Voice& v = it->second;
    return v.loop || Time::realtimeSinceStartup - v.start < v.length - 1e-9;
}

void SilentAudioBackend::setVolume(VoiceId voice, float volume) {
    if (auto it = voices.find(voice); it != voices.end()) it->second.volume = volume;
}

float SilentAudioBackend::volume(VoiceId voice) const {
    return isPlaying(voice) ? voices.at(voice).volume : -1.f;
}

int SilentAudioBackend::playingCount() const {
    int n = 0;
    for (const auto& v : voices)
        if (isPlaying(v.first)) ++n;
    return n;
}
