#pragma once
#include <cstdint>
#include <random>
#include <string>

/// The one random source of the game. Every draw goes through it, so one seed replays a run.
class Random {
public:
    static void seed(std::uint64_t value);
    /// Uniform integer from a to b, both included (a > b is swapped).
    static int range(int a, int b);
    /// Uniform real from a to b, both included.
    static float rangeFloat(float a, float b);
    /// Uniform real in [0, 1].
    static float value();
    static std::uint64_t seedInUse();
    /// The whole generator state as text, and back (replays restart a level from it). setState
    /// refuses text that is not such a state and leaves the generator as it was.
    static std::string state();
    static bool setState(const std::string& text);

private:
    static std::mt19937_64& engine();
};
