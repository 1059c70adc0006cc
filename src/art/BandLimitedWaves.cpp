#include "art/BandLimitedWaves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <numbers>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace {
constexpr double twoPi = 2 * std::numbers::pi;
constexpr double nyquist = AudioClip::sampleRate / 2.0;
// Table k serves notes up to lowestTop * 2^(k/2) Hz; the last one only the fundamental.
constexpr double lowestTop = 40;
constexpr int ranges = 20;
constexpr std::size_t length = BandLimitedWaves::size + 1;

enum class Shape { SAW, TRIANGLE };

// Sums the Fourier series with exact lookups into the sine table (k*i wraps inside it).
std::vector<float> build(Shape shape, int harmonics) {
    const float* sine = BandLimitedWaves::sine();
    const int n = BandLimitedWaves::size;
    std::vector<double> sum(static_cast<std::size_t>(n), 0.0);
    for (int k = 1; k <= harmonics; ++k) {
        double weight;
        int offset = 0;  // a quarter turn turns the sine into a cosine
        if (shape == Shape::SAW) {
            weight = -2 / (std::numbers::pi * k);  // 2p - 1 = -(2/pi) sum sin(2 pi k p) / k
        } else {
            if (k % 2 == 0) continue;
            weight = -8 / (std::numbers::pi * std::numbers::pi * k * k);  // -(8/pi^2) sum cos(2 pi k p) / k^2
            offset = n / 4;
        }
        for (int i = 0; i < n; ++i)
            sum[static_cast<std::size_t>(i)] += weight * sine[static_cast<std::size_t>((static_cast<long long>(k) * i + offset) % n)];
    }
    std::vector<float> table(length);
    for (int i = 0; i < n; ++i) table[static_cast<std::size_t>(i)] = static_cast<float>(sum[static_cast<std::size_t>(i)]);
    table[static_cast<std::size_t>(n)] = table[0];
    return table;
}

struct Family {
    std::array<std::vector<float>, ranges> tables;
    std::array<std::once_flag, ranges> made;
};

const float* pick(Family& family, Shape shape, float frequency) {
    const double f = std::max(static_cast<double>(frequency), 1.0);
    const int k = std::clamp(static_cast<int>(std::ceil(2 * std::log2(f / lowestTop))), 0, ranges - 1);
    const auto index = static_cast<std::size_t>(k);
    std::call_once(family.made[index], [&] {
        const double top = lowestTop * std::pow(2.0, k / 2.0);
        family.tables[index] = build(shape, std::max(1, static_cast<int>(nyquist / top)));
    });
    return family.tables[index].data();
}
}  // namespace

// The tables are never freed: the sound workers may still be rendering while statics are
// destroyed at exit, and a table made after their futures would go first.
const float* BandLimitedWaves::sine() {
    static const std::vector<float>* const table = new std::vector<float>([] {
        std::vector<float> t(length);
        for (int i = 0; i < size; ++i) t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(twoPi * i / size));
        t[static_cast<std::size_t>(size)] = t[0];
        return t;
    }());
    return table->data();
}

const float* BandLimitedWaves::saw(float frequency) {
    static Family* const family = new Family;
    return pick(*family, Shape::SAW, frequency);
}

const float* BandLimitedWaves::triangle(float frequency) {
    static Family* const family = new Family;
    return pick(*family, Shape::TRIANGLE, frequency);
}
