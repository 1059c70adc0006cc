/*
 * Writes one blended alpha to whichever of Image, Text and SpriteRenderer the object has, leaving
 * their colour channels alone.
 */
#include "presentation/TweenAlpha.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"

void TweenAlpha::applyAt(float t) {
    // Easing may overshoot: from 0 to 1 at t = 1.1 gives 1.1, held at 1.
    const float a = std::clamp(from + (to - from) * t, 0.f, 1.f);
    if (auto* image = gameObject()->getComponent<Image>()) image->color = image->color.withAlpha(a);
    if (auto* text = gameObject()->getComponent<Text>()) text->color = text->color.withAlpha(a);
    if (auto* sprite = gameObject()->getComponent<SpriteRenderer>()) sprite->color = sprite->color.withAlpha(a);
}
