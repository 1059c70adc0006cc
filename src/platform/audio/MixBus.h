#pragma once
#include <array>
#include <cstddef>

/// The master bus that every voice is summed into before it reaches the device: a fixed
/// headroom gain, then a look-ahead peak limiter with a soft knee. A single effect passes
/// untouched; a busy moment (a volley of hits and breaks over the music) is turned down smoothly
/// instead of clipping, and no number of voices can drive a sample past the ceiling.
///
/// How: an envelope follows the loudest sample of each frame (instant rise, 120 ms fall); above
/// the knee, the gain that maps the envelope onto a tanh curve towards the ceiling is what each
/// frame needs. The bus delays the sound by `lookahead - 1` frames and applies, to each frame,
/// the average over `lookahead` frames of the smallest need seen a `lookahead` ahead. That gain
/// is never above the frame's own need (every term of the average has seen it), and it moves by
/// at most 1/`lookahead` a frame: the gain glides down before a peak instead of jumping at it.
///
/// Runs on the audio thread in the device's post-mix step, and offline in tests: one bus per
/// stream, not shared between threads.
class MixBus {
public:
    /// Gain applied to the sum of the voices (-4.4 dB): room for a few overlapping effects.
    static constexpr float headroom = 0.6f;
    /// Peak level where limiting starts.
    static constexpr float knee = 0.7f;
    /// The level the limited output rises towards and never passes (well below full scale).
    static constexpr float ceiling = 0.97f;
    /// Frames the limiter looks ahead (2.9 ms); the bus delays the sound by one less.
    static constexpr std::size_t lookahead = 128;

    /// Stereo or mono (other counts are treated as stereo).
    explicit MixBus(int channels = 2, int sampleRate = 44100);

    /// Processes `frames` interleaved frames of float samples in place (delayed by
    /// `lookahead - 1` frames). Non-finite input is treated as silence.
    void process(float* samples, std::size_t frames);
    /// The limiter's gain on the last frame put out: 1 when it is not limiting.
    float limiterGain() const { return lastGain; }

private:
    int channelCount;
    float release;
    float envelope = 0;
    float lastGain = 1;
    std::size_t now = 0;  // frames taken in so far
    // Rings of `lookahead` entries, indexed by frame number modulo lookahead.
    std::array<float, lookahead * 2> delayed{};  // the frames waiting to go out
    std::array<float, lookahead> need{};         // each frame's own gain need
    std::array<float, lookahead> lowest{};       // the smallest need over the look-ahead window
    double lowestSum = lookahead;                // sum of `lowest`, for the average
    // The window minimum as a monotonic queue of frame numbers (needs rising from front to back).
    std::array<std::size_t, lookahead> queue{};
    std::size_t queueFront = 0, queueSize = 0;
};
