#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels)
    : clipName(std::move(name)), channelCount(channels == 2 ? 2 : 1) {
    std::call_once(made, [&] { adopt(std::move(samples)); });
    ready.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, int channels, Generator generate)
    : clipName(std::move(name)), channelCount(channels == 2 ? 2 : 1), generator(std::move(generate)) {}

std::shared_ptr<const AudioClip> AudioClip::lazy(std::string name, int channels, Generator generate) {
    return std::make_shared<const AudioClip>(std::move(name), channels, std::move(generate));
}

AudioClip::AudioClip(std::string name, int channels, std::size_t frames, Generator generate)
    : clipName(std::move(name)), channelCount(channels == 2 ? 2 : 1), knownFrames(frames), generator(std::move(generate)) {}

std::shared_ptr<const AudioClip> AudioClip::lazy(std::string name, int channels, std::size_t frames,
                                                 Generator generate) {
    return std::make_shared<const AudioClip>(std::move(name), channels, frames, std::move(generate));
}

bool AudioClip::isMade() const { return ready.load(std::memory_order_acquire); }

void AudioClip::adopt(std::vector<float> samples) const {
    data = std::move(samples);
    if (knownFrames) data.resize(*knownFrames * static_cast<std::size_t>(channelCount), 0.f);
    else data.resize(data.size() - data.size() % static_cast<std::size_t>(channelCount));
    for (float& s : data) s = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
}

void AudioClip::ensureMade() const {
    std::call_once(made, [this] {
        if (generator) adopt(generator());
        generator = nullptr;
        ready.store(true, std::memory_order_release);
    });
}

std::shared_ptr<const AudioClip> AudioClip::make(std::string name, std::vector<float> samples, int channels) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels);
}

float AudioClip::peak() const {
    float p = 0;
    for (float s : samples()) p = std::max(p, std::fabs(s));
    return p;
}

float AudioClip::rms() const {
    ensureMade();
    if (data.empty()) return 0;
    double sum = 0;
    for (float s : data) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(data.size())));
}

std::vector<std::int16_t> AudioClip::toInt16() const {
    ensureMade();
    std::vector<std::int16_t> out(data.size());
    for (std::size_t i = 0; i < data.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(data[i] * 32767.f));
    return out;
}
