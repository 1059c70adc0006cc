/*
 * Swings the object around a stored rest position with a fading sine. `resting` tells whether the
 * object stands at `rest`, so begin() captures the position only then, and both the end of a run
 * and hiding restore it.
 */
#include "presentation/TweenShake.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"

void TweenShake::begin() {
    // A shake started over a running one keeps the true rest position.
    if (resting) {
        if (auto* rect = gameObject()->getComponent<RectTransform>())
            rest = rect->anchoredPosition;
        else
            rest = {gameObject()->transform().localPosition.x, gameObject()->transform().localPosition.y};
    }
    resting = false;
}

void TweenShake::place(Vector2 offset) {
    const Vector2 p = rest + offset;
    if (auto* rect = gameObject()->getComponent<RectTransform>())
        rect->anchoredPosition = p;
    else
        gameObject()->transform().localPosition = {p.x, p.y, gameObject()->transform().localPosition.z};
}

void TweenShake::applyAt(float t) {
    if (t >= 1) {
        place({});
        resting = true;
        return;
    }
    // With the defaults at t = 0.25: 0.25 * 0.5 * 14 = 1.75 swings, sine -1, faded by 0.75, so x
    // is -9.
    const float swing = std::sin(t * tweenTime * frequency * 2 * std::numbers::pi_v<float>) * (1 - t);
    place(amount * swing);
}

void TweenShake::onDisable() {
    TweenComponent::onDisable();
    // Stopping leaves the last offset in place, so a shake cut short is put back here.
    if (!resting) place({});
    resting = true;
}
