#include "platform/audio/MixBus.h"

#include <algorithm>
#include <cmath>

MixBus::MixBus(int channels, int sampleRate)
    : channelCount(channels == 1 ? 1 : 2),
      release(std::exp(-1.f / (0.12f * static_cast<float>(std::max(sampleRate, 1))))) {
    need.fill(1.f);
    lowest.fill(1.f);
}

void MixBus::process(float* samples, std::size_t frames) {
    constexpr float range = ceiling - knee;
    const auto ch = static_cast<std::size_t>(channelCount);
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * ch;
        const std::size_t slot = now % lookahead;

        // Take the frame in: headroom, its peak, the envelope and the gain it needs.
        float peak = 0;
        float in[2] = {0, 0};
        for (std::size_t c = 0; c < ch; ++c) {
            const float s = std::isfinite(frame[c]) ? frame[c] * headroom : 0.f;
            in[c] = s;
            peak = std::max(peak, std::fabs(s));
        }
        envelope = std::max(peak, envelope * release);
        const float wanted = envelope > knee ? (knee + range * std::tanh((envelope - knee) / range)) / envelope : 1.f;

        // The smallest need over the last `lookahead` frames, by a monotonic queue: the frame
        // leaving the window goes first (its ring slot is this frame's), then every later frame
        // that needs no less than this one, which can never be the minimum again.
        if (queueSize > 0 && queue[queueFront] + lookahead <= now) {
            queueFront = (queueFront + 1) % lookahead;
            --queueSize;
        }
        while (queueSize > 0 && need[queue[(queueFront + queueSize - 1) % lookahead] % lookahead] >= wanted) --queueSize;
        need[slot] = wanted;
        queue[(queueFront + queueSize) % lookahead] = now;
        ++queueSize;
        const float windowLowest = need[queue[queueFront] % lookahead];

        // That minimum belongs to the frame `lookahead - 1` back; average the last `lookahead` of them.
        lowestSum += static_cast<double>(windowLowest) - lowest[slot];
        lowest[slot] = windowLowest;
        const float gain = std::min(1.f, static_cast<float>(lowestSum / lookahead));

        // Put out the frame that went in `lookahead - 1` frames ago, and keep this one.
        const std::size_t outSlot = (now + 1) % lookahead;
        for (std::size_t c = 0; c < ch; ++c) {
            const float out = delayed[outSlot * 2 + c] * gain;
            // The curve meets the ceiling only in the limit; the clamp keeps float rounding there too.
            frame[c] = std::clamp(out, -ceiling, ceiling);
        }
        for (std::size_t c = 0; c < ch; ++c) delayed[slot * 2 + c] = in[c];
        lastGain = gain;
        ++now;
    }
}
