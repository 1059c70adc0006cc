#include "platform/ui/UIRaycaster.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/CanvasLayout.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/ui/InputBlocker.h"
#include "platform/core/Engine.h"
#include "platform/render/Text.h"
#include "platform/ui/WorldClickTarget.h"

bool UIRaycaster::isRaycastTarget(const GameObject& g) {
    for (auto& c : g.allComponents()) {
        if (!c->enabled()) continue;
        if (auto* img = dynamic_cast<const Image*>(c.get()); img && img->raycastTarget) return true;
        if (auto* t = dynamic_cast<const Text*>(c.get()); t && t->raycastTarget) return true;
        if (dynamic_cast<const InputBlocker*>(c.get())) return true;
    }
    return false;
}

namespace {
// The topmost enabled world target under the screen point, or null.
GameObject* worldTargetAt(Vector2 point, Vector2 screen) {
    Camera* cam = Camera::main();
    const Affine2D toWorld = (cam ? cam->worldToScreenMatrix(screen) : Camera::viewMatrix({}, 0, 8, screen)).inverse();
    const Vector2 world = toWorld.apply(point);
    GameObject* hit = nullptr;
    int hitOrder = 0;
    for (Scene* scene : Engine::current().scenes().loadedScenes())
        for (GameObject* root : scene->roots())
            for (WorldClickTarget* t : root->getComponentsInChildren<WorldClickTarget>()) {
                if (!t->enabled() || (hit && t->sortingOrder < hitOrder)) continue;
                const Vector2 local = t->transform().inverseTransformPoint(world);
                if (std::fabs(local.x) <= t->size.x / 2 && std::fabs(local.y) <= t->size.y / 2) {
                    hit = t->gameObject();
                    hitOrder = t->sortingOrder;
                }
            }
    return hit;
}
}  // namespace

GameObject* UIRaycaster::raycast(Vector2 point, Vector2 screen) {
    std::vector<Canvas*> all = CanvasLayout::rootCanvases();
    std::vector<Canvas*> world, overlay;
    for (Canvas* c : all) (c->worldSpace ? world : overlay).push_back(c);
    auto bySorting = [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; };
    std::stable_sort(world.begin(), world.end(), bySorting);
    std::stable_sort(overlay.begin(), overlay.end(), bySorting);
    // World canvases are drawn under the overlay ones, so they come first and lose ties.
    std::vector<Canvas*> order = world;
    order.insert(order.end(), overlay.begin(), overlay.end());

    Affine2D view;
    if (!world.empty()) {
        Camera* cam = Camera::main();
        view = cam ? cam->worldToScreenMatrix(screen) : Camera::viewMatrix({}, 0, 8, screen);
    }
    GameObject* hit = nullptr;
    bool worldTargetsDone = world.empty();
    if (worldTargetsDone) hit = worldTargetAt(point, screen);
    for (Canvas* canvas : order) {
        // World targets sit over the world canvases and under the screen ones.
        if (!worldTargetsDone && !canvas->worldSpace) {
            if (GameObject* w = worldTargetAt(point, screen)) hit = w;
            worldTargetsDone = true;
        }
        CanvasLayout::walk(CanvasLayout::rootNode(*canvas, screen, view), [&](const UINode& node) {
            if (!node.clip.contains(point) || !isRaycastTarget(*node.object)) return;
            const Affine2D& m = node.toScreen;
            // A popup scaled to nothing covers nothing (its inverse does not exist).
            if (std::fabs(m.a * m.d - m.b * m.c) < 1e-9f) return;
            if (node.rect.contains(m.inverse().apply(point))) hit = node.object;
        });
    }
    if (!worldTargetsDone)
        if (GameObject* w = worldTargetAt(point, screen)) hit = w;
    return hit;
}
