/*
 * Switches the Image to filled mode before the first value, then writes a fill amount clamped
 * against easing overshoot.
 */
#include "presentation/TweenFill.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Image.h"

void TweenFill::begin() {
    if (auto* image = gameObject()->getComponent<Image>()) image->filled = true;
}

void TweenFill::applyAt(float t) {
    if (auto* image = gameObject()->getComponent<Image>()) image->fillAmount = std::clamp(from + (to - from) * t, 0.f, 1.f);
}
