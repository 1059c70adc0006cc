#pragma once
#include <optional>
#include <string>

/// The standard Penner easing curves, named as the tween library names them
/// ("linear", "easeInQuad", "easeOutQuint", "easeInOutBounce", "spring", "punch", ...).
enum class Ease {
    Linear, Spring,
    EaseInQuad, EaseOutQuad, EaseInOutQuad,
    EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInQuart, EaseOutQuart, EaseInOutQuart,
    EaseInQuint, EaseOutQuint, EaseInOutQuint,
    EaseInSine, EaseOutSine, EaseInOutSine,
    EaseInExpo, EaseOutExpo, EaseInOutExpo,
    EaseInCirc, EaseOutCirc, EaseInOutCirc,
    EaseInBounce, EaseOutBounce, EaseInOutBounce,
    EaseInBack, EaseOutBack, EaseInOutBack,
    EaseInElastic, EaseOutElastic, EaseInOutElastic,
    Punch,
};

class Easing {
public:
    /// Progress along the curve at t in [0, 1]; 0 at t = 0 and 1 at t = 1 (punch returns to 0).
    static float evaluate(Ease ease, float t);
    /// Case-insensitive lookup; also accepts "ease-out-quint" and "EaseOutQuint" spellings.
    static std::optional<Ease> byName(const std::string& name);
    static std::string name(Ease ease);
};
