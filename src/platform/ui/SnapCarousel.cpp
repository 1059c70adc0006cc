#include "platform/ui/SnapCarousel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/CanvasLayout.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Screen.h"

SnapCarousel::SnapCarousel(Def d) : def(std::move(d)) {}

float SnapCarousel::scaleAt(float distance, float coefficient, float minCoefficient) {
    if (coefficient <= 0) return std::max(1.f, minCoefficient);
    return std::max(1.f / (1.f + std::fabs(distance) / coefficient), minCoefficient);
}

float SnapCarousel::panelOffset() const {
    RectTransform* p = def.panel.get();
    return p ? along(p->anchoredPosition) : 0.f;
}

void SnapCarousel::setPanelOffset(float offset) {
    RectTransform* p = def.panel.get();
    if (!p) return;
    (def.axis == Axis::Horizontal ? p->anchoredPosition.x : p->anchoredPosition.y) = offset;
}

float SnapCarousel::panelOffsetFor(int index) const {
    RectTransform* e = index >= 0 && index < count() ? def.elements[static_cast<std::size_t>(index)].get() : nullptr;
    RectTransform* c = def.center.get();
    return (c ? along(c->anchoredPosition) : 0.f) - (e ? along(e->anchoredPosition) : 0.f);
}

float SnapCarousel::distanceOf(int index) const {
    RectTransform* e = index >= 0 && index < count() ? def.elements[static_cast<std::size_t>(index)].get() : nullptr;
    if (!e) return 0;
    RectTransform* c = def.center.get();
    return std::fabs(panelOffset() + along(e->anchoredPosition) - (c ? along(c->anchoredPosition) : 0.f));
}

int SnapCarousel::current() const {
    int best = -1;
    float bestDistance = 0;
    for (int i = 0; i < count(); ++i) {
        if (!def.elements[static_cast<std::size_t>(i)]) continue;
        const float d = distanceOf(i);
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void SnapCarousel::snapTo(int index) {
    if (count() == 0) return;
    targetIndex = std::clamp(index, 0, count() - 1);
}

void SnapCarousel::start() {
    if (count() == 0) return;
    targetIndex = std::clamp(def.startElement, 0, count() - 1);
    setPanelOffset(panelOffsetFor(targetIndex));
    applyScales();
}

void SnapCarousel::handlePointer() {
    InputSystem* input = Engine::exists() ? Engine::current().system<InputSystem>() : nullptr;
    RectTransform* panel = def.panel.get();
    GameObject* viewport = panel ? panel->gameObject()->parent() : nullptr;
    if (!input || !viewport) return;
    if (input->pointerDown()) {
        GameObject* t = input->pressTarget();
        tracking = t && (t == viewport || t->isChildOf(viewport));
        dragging = false;
        pressPoint = lastPoint = input->pointerPosition();
    }
    if (tracking) {
        const Vector2 p = input->pointerPosition();
        const float moved = def.axis == Axis::Horizontal ? p.x - pressPoint.x : p.y - pressPoint.y;
        if (!dragging && std::fabs(moved) > def.dragThreshold) {
            dragging = true;
            input->cancelClick();
        }
        if (dragging) {
            const float scale = CanvasLayout::scaleFactorFor(*viewport, Screen::size());
            // Screen y grows downwards, canvas y upwards.
            const float delta = def.axis == Axis::Horizontal ? (p.x - lastPoint.x) : (lastPoint.y - p.y);
            const float lo = std::min(panelOffsetFor(0), panelOffsetFor(count() - 1));
            const float hi = std::max(panelOffsetFor(0), panelOffsetFor(count() - 1));
            setPanelOffset(std::clamp(panelOffset() + delta / scale, lo, hi));
        }
        lastPoint = p;
    }
    if (!input->pointerHeld()) {
        if (dragging) targetIndex = current();
        tracking = dragging = false;
    }
}

void SnapCarousel::applyScales() {
    for (int i = 0; i < count(); ++i)
        if (RectTransform* e = def.elements[static_cast<std::size_t>(i)].get()) {
            const float s = scaleAt(distanceOf(i), def.coefficient, def.minCoefficient);
            e->gameObject()->transform().localScale = {s, s, 1};
        }
}

void SnapCarousel::update(float realDelta) {
    if (count() == 0) return;
    if (targetIndex < 0) start();
    handlePointer();
    if (!dragging) {
        const float goal = panelOffsetFor(targetIndex);
        const float now = panelOffset();
        const float step = std::min(1.f, std::max(0.f, realDelta) * def.snapSpeed);
        setPanelOffset(std::fabs(goal - now) < 0.5f ? goal : now + (goal - now) * step);
    }
    applyScales();
}
