/*
 * Turns linear progress from 0 to 1 into eased progress with one formula per curve, and converts
 * between curves and their names. The in forms of bounce and elastic mirror a shared out helper,
 * and their in-out forms join two half-size copies at t = 0.5. Name lookup in both directions
 * scans one table, so a curve without a row there can be evaluated but not found by name.
 */
#include "platform/tween/Easing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <utility>

namespace {
constexpr float pi = std::numbers::pi_v<float>;

// Pieces of one parabola, each shifted to its own centre and raised so that neighbours meet at 1.
// For t = 0.5 the second piece applies: t becomes about -0.045 and the result is about 0.766.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + .75f; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + .9375f; }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + .984375f;
}

float elasticOut(float t) {
    // The ends are returned directly because the decaying sine has not quite died out: at t = 1
    // the formula would give about 1.0005.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    const float p = 0.3f, s = p / 4;
    return std::pow(2.f, -10 * t) * std::sin((t - s) * (2 * pi) / p) + 1;
}

// Keys must be lower case without separators, the form byName builds. The array size must match
// the number of rows, as a leftover row would hold a null name.
const std::array<std::pair<const char*, Ease>, 33> names{{
    {"linear", Ease::Linear}, {"spring", Ease::Spring},
    {"easeinquad", Ease::EaseInQuad}, {"easeoutquad", Ease::EaseOutQuad}, {"easeinoutquad", Ease::EaseInOutQuad},
    {"easeincubic", Ease::EaseInCubic}, {"easeoutcubic", Ease::EaseOutCubic}, {"easeinoutcubic", Ease::EaseInOutCubic},
    {"easeinquart", Ease::EaseInQuart}, {"easeoutquart", Ease::EaseOutQuart}, {"easeinoutquart", Ease::EaseInOutQuart},
    {"easeinquint", Ease::EaseInQuint}, {"easeoutquint", Ease::EaseOutQuint}, {"easeinoutquint", Ease::EaseInOutQuint},
    {"easeinsine", Ease::EaseInSine}, {"easeoutsine", Ease::EaseOutSine}, {"easeinoutsine", Ease::EaseInOutSine},
    {"easeinexpo", Ease::EaseInExpo}, {"easeoutexpo", Ease::EaseOutExpo}, {"easeinoutexpo", Ease::EaseInOutExpo},
    {"easeincirc", Ease::EaseInCirc}, {"easeoutcirc", Ease::EaseOutCirc}, {"easeinoutcirc", Ease::EaseInOutCirc},
    {"easeinbounce", Ease::EaseInBounce}, {"easeoutbounce", Ease::EaseOutBounce}, {"easeinoutbounce", Ease::EaseInOutBounce},
    {"easeinback", Ease::EaseInBack}, {"easeoutback", Ease::EaseOutBack}, {"easeinoutback", Ease::EaseInOutBack},
    {"easeinelastic", Ease::EaseInElastic}, {"easeoutelastic", Ease::EaseOutElastic}, {"easeinoutelastic", Ease::EaseInOutElastic},
    {"punch", Ease::Punch},
}};
}  // namespace

float Easing::evaluate(Ease ease, float t) {
    // Keeps the input in the range the formulas need; t = 1.1 would make the square root in
    // EaseInCirc NaN. Results may still leave 0 to 1.
    t = std::clamp(t, 0.f, 1.f);
    const float s = 1.70158f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Spring: {
            // A fading sine is added to t and the sum stretched by a factor that falls to 1, so
            // the curve overshoots early: about 1.05 at t = 0.5.
            float v = (std::sin(t * pi * (0.2f + 2.5f * t * t * t)) * std::pow(1.f - t, 2.2f) + t) * (1.f + (1.2f * (1.f - t)));
            return t >= 1 ? 1.f : v;
        }
        case Ease::EaseInQuad: return t * t;
        case Ease::EaseOutQuad: return -t * (t - 2);
        case Ease::EaseInOutQuad: return t < .5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::EaseInCubic: return t * t * t;
        case Ease::EaseOutCubic: { float u = t - 1; return u * u * u + 1; }
        case Ease::EaseInOutCubic: return t < .5f ? 4 * t * t * t : 1 + 4 * std::pow(t - 1, 3.f);
        case Ease::EaseInQuart: return t * t * t * t;
        case Ease::EaseOutQuart: return 1 - std::pow(t - 1, 4.f);
        case Ease::EaseInOutQuart: return t < .5f ? 8 * std::pow(t, 4.f) : 1 - 8 * std::pow(t - 1, 4.f);
        case Ease::EaseInQuint: return std::pow(t, 5.f);
        case Ease::EaseOutQuint: return 1 + std::pow(t - 1, 5.f);
        case Ease::EaseInOutQuint: return t < .5f ? 16 * std::pow(t, 5.f) : 1 + 16 * std::pow(t - 1, 5.f);
        case Ease::EaseInSine: return 1 - std::cos(t * pi / 2);
        case Ease::EaseOutSine: return std::sin(t * pi / 2);
        case Ease::EaseInOutSine: return -(std::cos(pi * t) - 1) / 2;
        // Without the check the curve would start at 2^-10, about 0.001, instead of 0.
        case Ease::EaseInExpo: return t <= 0 ? 0.f : std::pow(2.f, 10 * (t - 1));
        case Ease::EaseOutExpo: return t >= 1 ? 1.f : 1 - std::pow(2.f, -10 * t);
        case Ease::EaseInOutExpo:
            if (t <= 0 || t >= 1) return t;
            return t < .5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::EaseInCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::EaseOutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::EaseInOutCirc:
            return t < .5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
        case Ease::EaseInBounce: return 1 - bounceOut(1 - t);
        case Ease::EaseOutBounce: return bounceOut(t);
        // Each half runs bounceOut over its full range at half height: t = 0.25 gives (1 -
        // bounceOut(0.5)) / 2, about 0.117.
        case Ease::EaseInOutBounce: return t < .5f ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
        // A larger s dips further below 0 before rising; with this one, t = 0.5 gives about
        // -0.088.
        case Ease::EaseInBack: return t * t * ((s + 1) * t - s);
        case Ease::EaseOutBack: { float u = t - 1; return u * u * ((s + 1) * u + s) + 1; }
        case Ease::EaseInOutBack: {
            const float s2 = s * 1.525f;
            if (t < .5f) return (std::pow(2 * t, 2.f) * ((s2 + 1) * 2 * t - s2)) / 2;
            return (std::pow(2 * t - 2, 2.f) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
        }
        case Ease::EaseInElastic: return 1 - elasticOut(1 - t);
        case Ease::EaseOutElastic: return elasticOut(t);
        case Ease::EaseInOutElastic: return t < .5f ? (1 - elasticOut(1 - 2 * t)) / 2 : (1 + elasticOut(2 * t - 1)) / 2;
        case Ease::Punch:
            if (t <= 0 || t >= 1) return 0.f;
            // The elasticOut swing without its + 1, so it settles towards 0 rather than 1.
            return std::pow(2.f, -10 * t) * std::sin((t - 0.075f) * (2 * pi) / 0.3f);
    }
    return t;
}

std::optional<Ease> Easing::byName(const std::string& name) {
    std::string key;
    for (char c : name)
        if (c != '-' && c != '_' && c != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The prefix is optional: "Out-Quint" becomes "outquint" and then "easeoutquint". The three
    // names without the prefix are left as they are.
    if (key.rfind("ease", 0) != 0 && key != "linear" && key != "spring" && key != "punch") key = "ease" + key;
    for (auto& [n, e] : names)
        if (key == n) return e;
    return std::nullopt;
}

// Returns the lower-case table spelling, which byName accepts back; a value without a row yields
// "linear".
std::string Easing::name(Ease ease) {
    for (auto& [n, e] : names)
        if (e == ease) return n;
    return "linear";
}
