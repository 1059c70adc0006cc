#pragma once
#include <string>
#include <vector>

/// Frame times of a run, for --frame-stats: a frame's time is its work (scripts, the bot, every
/// engine phase, drawing and presenting), not the wait that paces it to 60 frames a second.
class FrameStats {
public:
    void add(double workSeconds, double physicsSeconds, double renderSeconds);
    std::size_t frames() const { return work.size(); }
    /// {"frameStats":{"frames","medianMs","p99Ms","maxMs","physicsMs","renderMs"}}, the last two
    /// as medians.
    std::string line() const;

private:
    std::vector<double> work, physics, render;
};
