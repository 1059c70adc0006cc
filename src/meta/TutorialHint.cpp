#include "meta/TutorialHint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Weak.h"
#include "platform/render/CanvasLayout.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Screen.h"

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
    bool found = false;
    for (const Target& t : targets) {
        GameObject* g = t ? t() : nullptr;
        if (g && g->activeInHierarchy() && targetPoint(g, hand->parent(), point)) {
            found = true;
            break;
        }
    }
    if (!found) point = restPosition;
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
        rect->anchoredPosition = bubbleAt ? *bubbleAt : Vector2{std::clamp(point.x, -bubbleMaxX, bubbleMaxX), y};
    }
}
