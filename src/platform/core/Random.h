#pragma once
#include <cstdint>
#include <random>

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

private:
    static std::mt19937_64& engine();
};
