/*
 * Computes height, scale and opacity from the age since the last showing. The start position is
 * read in onEnable, so the object must be placed before it is activated.
 */
#include "presentation/RisingPopup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// Sets the same alpha on the whole subtree, replacing whatever alpha the sprites had.
void fade(GameObject& g, float alpha) {
    if (auto* sr = g.getComponent<SpriteRenderer>()) sr->color = sr->color.withAlpha(alpha);
    for (int i = 0; i < g.childCount(); ++i) fade(*g.child(i), alpha);
}
}  // namespace

void RisingPopup::onEnable() {
    origin = transform().position();
    age = 0;
    gameObject()->setAsLastSibling();
    apply();
}

void RisingPopup::update() {
    age += Time::deltaTime;
    apply();
}

void RisingPopup::apply() {
    // A life of 0 goes straight to the end state: full height and invisible.
    const float t = life > 0 ? std::clamp(age / life, 0.f, 1.f) : 1.f;
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);  // fast away from the hit, then slow
    transform().setPosition(origin + Vector3{0, rise * eased, 0});
    // Shrinks to normal size in the first 15% of the life: at t 0.075 the scale is 1.35 - 0.35 *
    // 0.5 = 1.175.
    const float pop = t < 0.15f ? popScale + (1 - popScale) * (t / 0.15f) : 1.f;
    transform().localScale = {pop, pop, 1};
    // Opaque up to t 0.6, then linear to zero: t 0.8 gives 0.5.
    const float alpha = t < 0.6f ? 1.f : std::max(0.f, 1 - (t - 0.6f) / 0.4f);
    fade(*gameObject(), alpha);
}
