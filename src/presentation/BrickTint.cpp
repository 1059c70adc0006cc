#include "presentation/BrickTint.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Anchors at numbers 1, 2, 4, ..., 128 and beyond.
constexpr std::array<Color, 8> ramp = {
    Color::rgb(70, 215, 110),  Color::rgb(30, 200, 210), Color::rgb(60, 130, 255), Color::rgb(145, 90, 255),
    Color::rgb(225, 70, 215),  Color::rgb(250, 60, 80),  Color::rgb(255, 140, 40), Color::rgb(255, 210, 50)};

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

Color BrickTint::forNumber(int value) {
    const float position = std::log2(static_cast<float>(std::max(1, value)));
    const float last = static_cast<float>(ramp.size() - 1);
    if (position >= last) return ramp.back();
    const auto low = static_cast<std::size_t>(position);
    return mix(ramp[low], ramp[low + 1], position - static_cast<float>(low));
}

bool BrickTint::tinted(int type) {
    switch (type) {
        case 13: case 17: case 21: case 22: case 23: case 24: case 25: return false;
        default: return type >= 0 && type <= 25;
    }
}

Color BrickTint::flash(Color base) { return mix(base, Color::white(), 0.65f); }
