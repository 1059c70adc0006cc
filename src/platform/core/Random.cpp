/*
 * Draws all numbers from one function-local 64-bit Mersenne Twister, which range and value advance
 * and seed and setState replace. seedInUse reports the last value given to seed, even after
 * setState has loaded another state.
 */
#include "platform/core/Random.h"

#include <sstream>
#include <utility>

namespace {
std::uint64_t currentSeed = 5489u;
}

std::mt19937_64& Random::engine() {
    static std::mt19937_64 e(currentSeed);
    return e;
}

void Random::seed(std::uint64_t value) {
    currentSeed = value;
    engine().seed(value);
}

std::uint64_t Random::seedInUse() { return currentSeed; }

std::string Random::state() {
    std::ostringstream out;
    out << engine();
    return out.str();
}

bool Random::setState(const std::string& text) {
    std::istringstream in(text);
    std::mt19937_64 candidate;
    in >> candidate;
    if (in.fail()) return false;
    in >> std::ws;
    // Anything but whitespace after the state refuses the text, before the live engine is touched.
    if (!in.eof()) return false;
    engine() = candidate;
    return true;
}

int Random::range(int a, int b) {
    if (a > b) std::swap(a, b);
    // Rejection sampling keeps the draw identical on every standard library, unlike std distributions.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    // Largest usable multiple of span; draws at or above it would favour low results. For 1 to 6,
    // span is 6 and UINT64_MAX % 6 is 3, so the top four values are redrawn.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do {
        r = engine()();
    } while (r >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so both 0 and 1 can come out.
    const std::uint64_t bits = engine()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / double((1u << 24) - 1));
}

float Random::rangeFloat(float a, float b) { return a + (b - a) * value(); }
