/*
 * Drives scale, fade, spin and outward spread from one clock that restarts each time the object is
 * shown. The first showing records the resting look, and each frame is computed from that record
 * and the elapsed time, not from the current values, so errors do not build up. When the life runs
 * out the object deactivates itself, and onDisable puts the recorded look back for the next use.
 */
#include "presentation/EffectAnimation.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/Time.h"

namespace {
float easeOutCubic(float t) {
    const float u = 1 - t;
    return 1 - u * u * u;
}
}  // namespace

// Runs once, on the first showing, so the object must have its final children and resting colours
// by then. childStarts gets one entry per child, which makes its index the child index.
void EffectAnimation::capture() {
    captured = true;
    GameObject* g = gameObject();
    baseScale = transform().localScale;
    baseAngle = transform().localEulerAngles.z;
    auto add = [this](GameObject* o) {
        if (auto* r = o->getComponent<SpriteRenderer>()) pieces.push_back({r, r->color.a});
    };
    // The object's own renderer fades with the children but is not in childStarts, so the spread
    // moves children only.
    add(g);
    for (GameObject* c : g->childList()) {
        add(c);
        childStarts.push_back(c->transform().localPosition);
    }
}

void EffectAnimation::onEnable() {
    if (!captured) capture();
    elapsed = 0;
    apply();
}

void EffectAnimation::onDisable() {
    if (!captured) return;
    // Back to the resting look, so the next use starts clean.
    transform().localScale = baseScale;
    transform().localEulerAngles.z = baseAngle;
    for (Piece& p : pieces) p.renderer->color.a = p.alpha;
    GameObject* g = gameObject();
    for (std::size_t i = 0; i < childStarts.size() && i < static_cast<std::size_t>(g->childCount()); ++i)
        g->child(static_cast<int>(i))->transform().localPosition = childStarts[i];
}

void EffectAnimation::update() {
    elapsed += Time::deltaTime;
    if (life > 0 && elapsed >= life) {
        gameObject()->setActive(false);
        // Leaving here keeps apply from writing over the look that onDisable restores.
        return;
    }
    apply();
}

void EffectAnimation::apply() {
    const float t = life > 0 ? std::clamp(elapsed / life, 0.f, 1.f) : 0.f;
    // With both growTime and life at 0, t stays 0 and the object holds startScale.
    const float grow = growTime > 0 ? easeOutCubic(std::clamp(elapsed / growTime, 0.f, 1.f)) : easeOutCubic(t);
    const Vector2 s = startScale + (endScale - startScale) * grow;
    transform().localScale = {baseScale.x * s.x, baseScale.y * s.y, baseScale.z};
    transform().localEulerAngles.z = baseAngle + spin * elapsed;
    // With fadeStart 0.5 and t 0.75 the fade is 0.25 / 0.5 = 0.5, half the recorded alpha. Testing
    // fadeStart < 1 first also keeps the divisor above zero.
    const float fade = fadeStart < 1 && t > fadeStart ? (t - fadeStart) / (1 - fadeStart) : 0.f;
    for (Piece& p : pieces) p.renderer->color.a = p.alpha * (1 - fade);
    if (spread == 0) return;
    GameObject* g = gameObject();
    const float out = easeOutCubic(t) * spread;
    for (std::size_t i = 0; i < childStarts.size() && i < static_cast<std::size_t>(g->childCount()); ++i) {
        const Vector3 start = childStarts[i];
        const Vector2 dir = Vector2{start.x, start.y}.normalized();
        g->child(static_cast<int>(i))->transform().localPosition = {start.x + dir.x * out, start.y + dir.y * out, start.z};
    }
}
