#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

/// A sound held in memory: interleaved float samples in -1..1 at 44100 Hz, mono or stereo.
/// Clips are immutable once built and shared (`std::shared_ptr<const AudioClip>`); the audio
/// backends convert them to their own format on first play and keep that copy while the clip lives.
class AudioClip {
public:
    static constexpr int sampleRate = 44100;

    /// `samples` are interleaved frames of `channels` (1 or 2) values; values outside -1..1 are
    /// clamped. A sample count that is not a whole number of frames is cut to whole frames.
    AudioClip(std::string name, std::vector<float> samples, int channels = 1);

    static std::shared_ptr<const AudioClip> make(std::string name, std::vector<float> samples, int channels = 1);

    using Generator = std::function<std::vector<float>()>;
    /// A clip whose samples are made on first use (thread-safe), so runs that never play it,
    /// such as silent headless runs, do not pay for synthesising it.
    AudioClip(std::string name, int channels, Generator generate);
    static std::shared_ptr<const AudioClip> lazy(std::string name, int channels, Generator generate);
    /// A lazy clip whose length is known beforehand: frameCount and duration answer without
    /// rendering, and the generated samples are cut or padded with silence to `frames`.
    AudioClip(std::string name, int channels, std::size_t frames, Generator generate);
    static std::shared_ptr<const AudioClip> lazy(std::string name, int channels, std::size_t frames,
                                                 Generator generate);

    const std::string& name() const { return clipName; }
    int channels() const { return channelCount; }
    int frequency() const { return sampleRate; }
    /// Interleaved samples, frameCount() * channels() values.
    const std::vector<float>& samples() const {
        ensureMade();
        return data;
    }
    std::size_t frameCount() const {
        return knownFrames ? *knownFrames : samples().size() / static_cast<std::size_t>(channelCount);
    }
    /// True once the samples exist (always for a clip made from samples).
    bool isMade() const;
    /// Length in seconds.
    float duration() const { return static_cast<float>(frameCount()) / sampleRate; }

    /// Largest absolute sample value (0 for silence).
    float peak() const;
    /// Root mean square over every sample (0 for silence).
    float rms() const;
    /// The samples as signed 16-bit integers, interleaved as stored.
    std::vector<std::int16_t> toInt16() const;

private:
    void ensureMade() const;
    void adopt(std::vector<float> samples) const;
    std::string clipName;
    int channelCount;
    std::optional<std::size_t> knownFrames;
    mutable std::atomic<bool> ready{false};
    mutable Generator generator;
    mutable std::once_flag made;
    mutable std::vector<float> data;
};
