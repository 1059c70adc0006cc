/*
 * Turns canvas object trees into laid-out nodes, each with a matrix to screen pixels, a rectangle
 * around its pivot and a clip. rootNode makes the first node from a canvas and childNode derives
 * each further one from its parent's, so matrix, clip and canvas scale pass only downwards. walk
 * applies this to a whole tree, while nodeOf climbs from one object to its outermost canvas and
 * lays out just that chain. The list of root canvases lives in an engine system and is rebuilt
 * when the engine's structure version has moved.
 */
#include "platform/render/CanvasLayout.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/CanvasScaler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RectMask2D.h"
#include "platform/render/RectTransform.h"

namespace {
Canvas* enabledCanvas(const GameObject& g) {
    for (Canvas* c : g.getComponents<Canvas>())
        if (c->enabled()) return c;
    return nullptr;
}

void collectCanvases(GameObject& g, std::vector<Canvas*>& out) {
    if (!g.activeSelf() || g.isDestroyQueued()) return;
    if (Canvas* c = enabledCanvas(g)) {
        // The search ends at the first enabled canvas, so a canvas nested below it is laid out as
        // part of this tree and never listed as a root. A disabled canvas doesn't end it.
        out.push_back(c);
        return;
    }
    for (GameObject* ch : g.childList()) collectCanvases(*ch, out);
}

// All four corners are needed: a rotation can make any of them the extreme one, and the flip to
// screen coordinates swaps top and bottom. For a turned rectangle the result is larger than the
// rectangle itself.
UIRect bounds(const Affine2D& m, const UIRect& r) {
    Vector2 corners[4] = {m.apply(r.min), m.apply({r.max.x, r.min.y}), m.apply(r.max), m.apply({r.min.x, r.max.y})};
    UIRect out{corners[0], corners[0]};
    for (Vector2 p : corners) {
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
    }
    return out;
}

ScreenClip intersect(const ScreenClip& a, const UIRect& b) {
    ScreenClip out;
    out.active = true;
    out.rect = b;
    if (a.active) {
        out.rect.min = {std::max(a.rect.min.x, b.min.x), std::max(a.rect.min.y, b.min.y)};
        out.rect.max = {std::min(a.rect.max.x, b.max.x), std::min(a.rect.max.y, b.max.y)};
        // Rectangles that don't meet would come out inverted; pulling max up to min makes them
        // empty instead. Spans 0..10 and 20..30 give min 20 and max 10, which becomes 20..20.
        out.rect.max = {std::max(out.rect.max.x, out.rect.min.x), std::max(out.rect.max.y, out.rect.min.y)};
    }
    return out;
}

// Narrows the clip the node inherited, so nested masks intersect. childNode copies the clip on,
// which is how a mask reaches all descendants; the first enabled mask on an object is the one that
// counts.
void applyMask(UINode& node) {
    for (RectMask2D* m : node.object->getComponents<RectMask2D>())
        if (m->enabled()) {
            node.clip = intersect(node.clip, bounds(node.toScreen, node.rect));
            return;
        }
}

void walkFrom(const UINode& node, const std::function<void(const UINode&)>& visit) {
    visit(node);
    for (GameObject* ch : node.object->childList()) {
        if (!ch->activeSelf() || ch->isDestroyQueued()) continue;
        walkFrom(CanvasLayout::childNode(node, *ch), visit);
    }
}
}  // namespace

namespace {
// The root canvases of the running engine, kept until the tree changes: hints, the raycaster and
// the layout ask for them every frame, and finding them walks the whole tree.
class RootCanvasCache : public EngineSystem {
public:
    static RootCanvasCache& of(Engine& engine) {
        return engine.systemOrAdd<RootCanvasCache>();
    }
    std::vector<Canvas*> canvases;  // valid while the version holds: destruction changes it
    std::uint64_t version = 0;
};
}  // namespace

std::vector<Canvas*> CanvasLayout::rootCanvases() {
    if (!Engine::exists()) return {};
    Engine& engine = Engine::current();
    RootCanvasCache& cache = RootCanvasCache::of(engine);
    // Version 0 marks a cache that was never filled. Callers get a copy, so sorting or filtering
    // it leaves the cache alone.
    if (cache.version != 0 && cache.version == engine.structureVersion()) return cache.canvases;
    cache.canvases.clear();
    for (Scene* s : engine.scenes().loadedScenes())
        for (GameObject* r : s->roots()) collectCanvases(*r, cache.canvases);
    cache.version = engine.structureVersion();
    return cache.canvases;
}

std::vector<Canvas*> CanvasLayout::screenCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : rootCanvases())
        if (!c->worldSpace) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

UINode CanvasLayout::rootNode(Canvas& canvas, Vector2 screen, const Affine2D& worldView) {
    UINode node;
    node.object = canvas.gameObject();
    if (canvas.worldSpace) {
        // One reference pixel is a hundredth of a world unit, as sprites are drawn at 100 pixels per unit.
        Vector2 size = canvas.referenceResolution;
        if (auto* rt = node.object->getComponent<RectTransform>()) size = rt->sizeDelta;
        node.rect = {size * -0.5f, size * 0.5f};
        // Applied right to left: reference pixels shrink to world units, the canvas's transform
        // places them, then the view maps to the screen. An unscaled canvas 1080 wide spans 10.8
        // world units.
        node.toScreen = worldView * canvas.transform().worldMatrix() * Affine2D::trs({}, 0, {0.01f, 0.01f});
        node.canvasScale = std::fabs(node.toScreen.d);
    } else {
        float s = CanvasScaler::scaleFactor(canvas, screen);
        node.rect = {{0, 0}, screen / s};
        // Canvas y grows upwards from the bottom edge, screen y downwards from the top. With a
        // screen 960 high and s = 0.5, canvas y 1920 lands on 960 - 960 = 0.
        node.toScreen = Affine2D{s, 0, 0, -s, 0, screen.y};
        node.canvasScale = s;
    }
    applyMask(node);
    return node;
}

UINode CanvasLayout::childNode(const UINode& parent, GameObject& child) {
    UINode node;
    node.object = &child;
    node.clip = parent.clip;
    node.canvasScale = parent.canvasScale;
    const Transform& t = child.transform();
    Vector2 parentSize = parent.rect.size();
    Vector2 origin;
    if (auto* rt = child.getComponent<RectTransform>()) {
        Vector2 aMin{parent.rect.min.x + parentSize.x * rt->anchorMin.x, parent.rect.min.y + parentSize.y * rt->anchorMin.y};
        Vector2 aMax{parent.rect.min.x + parentSize.x * rt->anchorMax.x, parent.rect.min.y + parentSize.y * rt->anchorMax.y};
        Vector2 span = aMax - aMin;
        Vector2 size = span + rt->sizeDelta;
        origin = Vector2{aMin.x + span.x * rt->pivot.x, aMin.y + span.y * rt->pivot.y} + rt->anchoredPosition;
        // Example across x: a parent spanning 0..1000, anchors 0 and 1, sizeDelta -40 and pivot
        // 0.5 give span 1000, size 960, origin 500 and a rectangle of -480..480.
        node.rect = {{-size.x * rt->pivot.x, -size.y * rt->pivot.y}, {size.x * (1 - rt->pivot.x), size.y * (1 - rt->pivot.y)}};
    } else {
        origin = {};
        node.rect = parent.rect;
    }
    origin += Vector2(t.localPosition);
    // The rectangle stays unscaled around its pivot; the object's scale and rotation live only in
    // the matrix.
    node.toScreen = parent.toScreen * Affine2D::trs(origin, t.localEulerAngles.z, {t.localScale.x, t.localScale.y});
    applyMask(node);
    return node;
}

void CanvasLayout::walk(const UINode& root, const std::function<void(const UINode&)>& visit) { walkFrom(root, visit); }

float CanvasLayout::scaleFactorFor(GameObject& object, Vector2 screen) {
    Canvas* top = nullptr;
    for (GameObject* g = &object; g; g = g->parent())
        if (Canvas* c = enabledCanvas(*g)) top = c;
    if (!top || top->worldSpace) return 1;
    return CanvasScaler::scaleFactor(*top, screen);
}

bool CanvasLayout::nodeOf(GameObject& object, Vector2 screen, UINode& out) {
    if (!object.activeInHierarchy()) return false;
    std::vector<GameObject*> chain;
    Canvas* top = nullptr;
    size_t topIndex = 0;
    for (GameObject* g = &object; g; g = g->parent()) {
        chain.push_back(g);
        if (Canvas* c = enabledCanvas(*g)) {
            top = c;
            topIndex = chain.size() - 1;
        }
    }
    if (!top) return false;
    // Left at its default for a screen-space canvas, since rootNode doesn't read it there.
    Affine2D view;
    if (top->worldSpace) {
        Camera* cam = Camera::main();
        view = cam ? cam->worldToScreenMatrix(screen) : Camera::viewMatrix({}, 0, 8, screen);
    }
    UINode node = rootNode(*top, screen, view);
    // The chain runs from the object upwards, so layout goes backwards from just below the canvas.
    // For object, panel, canvas, topIndex is 2 and the loop takes 1, then 0; when the object is
    // the canvas itself it doesn't run.
    for (size_t i = topIndex; i-- > 0;) node = childNode(node, *chain[i]);
    out = node;
    return true;
}
