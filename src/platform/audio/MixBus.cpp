#include "platform/audio/MixBus.h"

#include <algorithm>
#include <cmath>

MixBus::MixBus(int channels, int sampleRate)
    : channelCount(std::max(channels, 1)),
      release(std::exp(-1.f / (0.12f * static_cast<float>(std::max(sampleRate, 1))))) {}

void MixBus::process(float* samples, std::size_t frames) {
    constexpr float range = ceiling - knee;
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * static_cast<std::size_t>(channelCount);
        float peak = 0;
        for (int c = 0; c < channelCount; ++c) {
            float& s = frame[c];
            s = std::isfinite(s) ? s * headroom : 0.f;
            peak = std::max(peak, std::fabs(s));
        }
        envelope = std::max(peak, envelope * release);
        float gain = 1;
        if (envelope > knee) gain = (knee + range * std::tanh((envelope - knee) / range)) / envelope;
        for (int c = 0; c < channelCount; ++c) frame[c] *= gain;
        lastGain = gain;
    }
}
