/*
 * Blends x and y without clamping, so overshoot passes `to`: 0 to 100 at t = 1.1 gives 110.
 */
#include "presentation/TweenPosition.h"

#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"

void TweenPosition::applyAt(float t) {
    const Vector2 p = from + (to - from) * t;
    if (auto* rect = gameObject()->getComponent<RectTransform>())
        rect->anchoredPosition = p;
    else
        gameObject()->transform().localPosition = {p.x, p.y, gameObject()->transform().localPosition.z};
}
