#include "meta/TutorialHint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Weak.h"
#include "platform/render/Canvas.h"
#include "platform/render/CanvasLayout.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Screen.h"
#include "presentation/BackKeyClose.h"
#include "presentation/UIController.h"

namespace {
// The hand bobs towards its target so it reads as "tap here".
constexpr float bobPixels = 18;
constexpr float bobPerSecond = 4;
constexpr float bubbleGap = 260;
constexpr float bubbleMaxX = 200;
constexpr float dragSeconds = 1.6f;

bool targetPoint(GameObject* target, GameObject* frame, Vector2& out) {
    const Vector2 screen = Screen::size();
    UINode t, f;
    if (!CanvasLayout::nodeOf(*target, screen, t) || !CanvasLayout::nodeOf(*frame, screen, f)) return false;
    const Vector2 centre = t.toScreen.apply((t.rect.min + t.rect.max) * 0.5f);
    out = f.toScreen.inverse().apply(centre);
    return true;
}

/// The topmost shown popup (the one Esc would close), or null. The notification banner is no
/// popup: it covers nothing a hint points at.
GameObject* topPopup() {
    GameObject* banner = UIController::instance ? UIController::instance->noticationTextPanel : nullptr;
    BackKeyClose* top = BackKeyClose::topmost(banner);
    return top ? top->gameObject() : nullptr;
}
}  // namespace

TutorialHint::Target TutorialHint::named(const char* name) {
    std::string wanted = name;
    return [wanted]() -> GameObject* {
        Scene* scene = Engine::current().scenes().activeScene();
        if (!scene) return nullptr;
        GameObject* found = nullptr;
        for (GameObject* root : scene->roots())
            root->walk([&](GameObject& g) {
                if (!found && g.name() == wanted && g.activeInHierarchy()) found = &g;
            });
        return found;
    };
}

TutorialHint::Target TutorialHint::object(GameObject* g) {
    Weak<GameObject> weak(g);
    return [weak] { return weak.get(); };
}

void TutorialHint::lateUpdate() {
    if (!hand || !hand->parent()) return;
    Vector2 point;
    Engine& engine = Engine::current();
    if (lookedUpAt != engine.structureVersion()) {
        shownTarget = {};
        shownIndex = targets.size();
        for (std::size_t i = 0; i < targets.size(); ++i) {
            GameObject* g = targets[i] ? targets[i]() : nullptr;
            if (g && g->activeInHierarchy() && targetPoint(g, hand->parent(), point)) {
                shownTarget = Weak<GameObject>(g);
                shownIndex = i;
                break;
            }
        }
        // A popup over what the hint means hides the hint until it closes: a hand pointing through
        // the shop at the menu behind it would point at nothing the player can press.
        coveringPopup = Weak<GameObject>(topPopup());
        lookedUpAt = engine.structureVersion();
    }
    GameObject* foundTarget = shownTarget.get();
    // Where the target stands is laid out afresh a few times a second: the layout walk is the
    // dearest thing a hint does, and a hand that bobs anyway hides a step of 0.1 s.
    const bool relayout = lookedUpAt != pointVersion || Time::frameCount - pointFrame >= relayoutFrames;
    bool found = false;
    if (foundTarget && foundTarget->activeInHierarchy()) {
        if (relayout) {
            pointValid = targetPoint(foundTarget, hand->parent(), cachedPoint);
            pointFrame = Time::frameCount;
            pointVersion = lookedUpAt;
        }
        found = pointValid;
        point = cachedPoint;
    }
    const std::size_t foundIndex = found ? shownIndex : targets.size();
    if (!found) point = restPosition;
    GameObject* popup = coveringPopup.get();
    const bool covered = popup && !(foundTarget && (foundTarget == popup || foundTarget->isChildOf(popup)));
    if (bubble && bubble->activeSelf() == covered) bubble->setActive(!covered);
    if (covered) {
        if (hand->activeSelf()) hand->setActive(false);
        return;
    }
    Vector2 handAt = point;
    float bob = bobPixels * (0.5f + 0.5f * std::sin(static_cast<float>(Time::realtimeSinceStartup) * bobPerSecond));
    if (!found && dragTo) {
        // Press, slide, hold a moment at the end, start over.
        const float phase = std::fmod(static_cast<float>(Time::realtimeSinceStartup), dragSeconds) / dragSeconds;
        const float t = std::min(1.f, phase / 0.7f);
        const float eased = t * t * (3 - 2 * t);
        handAt = restPosition + (*dragTo - restPosition) * eased;
        bob = 0;
    }
    if (hand->activeSelf() != (found || !hideHandWithoutTarget)) hand->setActive(found || !hideHandWithoutTarget);
    if (auto* rect = hand->getComponent<RectTransform>()) rect->anchoredPosition = {handAt.x + bob * 0.6f, handAt.y - bob};
    if (!bubble) return;
    if (auto* rect = bubble->getComponent<RectTransform>()) {
        const float y = point.y > 0 ? point.y - bubbleGap : point.y + bubbleGap;
        // The fixed place is meant for the first target: beside a fallback it would sit anywhere.
        const bool fixed = bubbleAt && (!found || foundIndex == 0);
        rect->anchoredPosition = fixed ? *bubbleAt : Vector2{std::clamp(point.x, -bubbleMaxX, bubbleMaxX), y};
    }
}
