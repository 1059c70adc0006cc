#pragma once
#include <cstddef>

/// The master bus that every voice is summed into before it reaches the device: a fixed
/// headroom gain, then a peak limiter with a soft knee. A single effect passes untouched; a
/// busy moment (a volley of hits and breaks over the music) is turned down smoothly instead of
/// clipping, and no number of voices can drive a sample to full scale.
///
/// The limiter follows the loudest sample of each frame with an instant rise and a 120 ms fall;
/// above the knee the gain maps that envelope onto a tanh curve that rises towards, and never
/// passes, the ceiling. The output frame can never be louder than that curve, because every
/// frame's own peak is at most the envelope.
///
/// Runs on the audio thread in the device's post-mix step, and offline in tests: one bus per
/// stream, not shared between threads.
class MixBus {
public:
    /// Gain applied to the sum of the voices (-4.4 dB): room for a few overlapping effects.
    static constexpr float headroom = 0.6f;
    /// Peak level where limiting starts.
    static constexpr float knee = 0.7f;
    /// The level the limited output approaches and never passes (well below full scale).
    static constexpr float ceiling = 0.97f;

    explicit MixBus(int channels = 2, int sampleRate = 44100);

    /// Processes `frames` interleaved frames of float samples in place. Non-finite input is
    /// treated as silence.
    void process(float* samples, std::size_t frames);
    /// The limiter's gain on the last frame processed: 1 when it is not limiting.
    float limiterGain() const { return lastGain; }

private:
    int channelCount;
    float release;
    float envelope = 0;
    float lastGain = 1;
};
