#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Time.h"

AudioSystem::AudioSystem(Output wanted) {
    if (wanted == Output::DEVICE) {
        if (auto mixer = MixerAudioBackend::open()) {
            backend = std::move(mixer);
            running = Output::DEVICE;
        }
    }
    if (!backend) backend = std::make_unique<SilentAudioBackend>();
}

AudioSystem::~AudioSystem() { backend->stopAll(); }

AudioSystem& AudioSystem::of(Engine& engine) {
    return engine.systemOrAdd<AudioSystem>(Output::SILENT);
}

VoiceId AudioSystem::play(const VoiceRequest& request, const std::string& sourceName, bool oneShot) {
    if (!request.clip) return 0;
    if (record.size() >= recordLimit) record.erase(record.begin(), record.begin() + recordLimit / 2);
    VoiceId voice = backend->play(request);
    record.push_back(AudioPlayRecord{request.clip->name(), sourceName, oneShot, request.loop, request.volume,
                                     voice, Time::frameCount, Time::realtimeSinceStartup});
    return voice;
}

int AudioSystem::playCount(const std::string& clipName) const {
    return static_cast<int>(std::count_if(record.begin(), record.end(), [&](auto& r) { return r.clip == clipName; }));
}

void AudioSystem::track(AudioSource* source) {
    for (auto& w : tracked)
        if (w.get() == source) return;
    tracked.emplace_back(source);
}

void AudioSystem::frameEnd() {
    std::erase_if(tracked, [](Weak<Component>& w) {
        auto* source = static_cast<AudioSource*>(w.get());
        return !source || !source->syncVoices();
    });
}
