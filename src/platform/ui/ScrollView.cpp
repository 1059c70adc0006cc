#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/render/CanvasLayout.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RectMask2D.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Screen.h"
#include "platform/ui/Scrollbar.h"

void ScrollView::awake() {
    if (!gameObject()->getComponent<RectMask2D>()) gameObject()->addComponent<RectMask2D>();
}

float ScrollView::scrollRange() const {
    RectTransform* c = content.get();
    if (!c) return 0;
    Vector2 screen = Screen::size();
    UINode viewport, inner;
    if (!CanvasLayout::nodeOf(*gameObject(), screen, viewport)) return 0;
    if (!CanvasLayout::nodeOf(*c->gameObject(), screen, inner)) return 0;
    return std::max(0.f, inner.rect.size().y - viewport.rect.size().y);
}

float ScrollView::normalizedPosition() const {
    RectTransform* c = content.get();
    float range = scrollRange();
    if (!c || range <= 0) return 1;
    return std::clamp(1 - c->anchoredPosition.y / range, 0.f, 1.f);
}

void ScrollView::setNormalizedPosition(float value) {
    RectTransform* c = content.get();
    if (!c) return;
    c->anchoredPosition.y = (1 - std::clamp(value, 0.f, 1.f)) * scrollRange();
    syncScrollbar();
}

bool ScrollView::pointerOverViewport(Vector2 screenPoint) const {
    UINode viewport;
    if (!CanvasLayout::nodeOf(*gameObject(), Screen::size(), viewport)) return false;
    if (!viewport.clip.contains(screenPoint)) return false;
    return viewport.rect.contains(viewport.toScreen.inverse().apply(screenPoint));
}

void ScrollView::clampContent() {
    if (RectTransform* c = content.get()) c->anchoredPosition.y = std::clamp(c->anchoredPosition.y, 0.f, scrollRange());
}

void ScrollView::syncScrollbar() {
    if (Scrollbar* bar = verticalScrollbar.get()) {
        bar->value = normalizedPosition();
        lastWritten = bar->value;
    }
}

void ScrollView::update() {
    RectTransform* c = content.get();
    if (!c) return;
    // Code that set the scroll bar (a "scroll to top" button) wins over the current position.
    if (Scrollbar* bar = verticalScrollbar.get(); bar && std::fabs(bar->value - lastWritten) > 1e-6f) {
        setNormalizedPosition(bar->value);
    }
    InputSystem* input = Engine::current().system<InputSystem>();
    if (input) {
        if (input->pointerDown()) {
            GameObject* t = input->pressTarget();
            tracking = t && (t == gameObject() || t->isChildOf(gameObject()));
            dragging = false;
            pressPoint = lastPoint = input->pointerPosition();
        }
        if (tracking) {
            Vector2 p = input->pointerPosition();
            if (!dragging && std::fabs(p.y - pressPoint.y) > dragThreshold) {
                dragging = true;
                input->cancelClick();
            }
            if (dragging) {
                float scale = CanvasLayout::scaleFactorFor(*gameObject(), Screen::size());
                // Screen y grows downwards: dragging up scrolls the content up, towards its bottom.
                c->anchoredPosition.y += (lastPoint.y - p.y) / scale;
            }
            lastPoint = p;
        }
        if (!input->pointerHeld()) tracking = dragging = false;
        if (input->wheelDelta() != 0 && !dragging && pointerOverViewport(input->pointerPosition()))
            c->anchoredPosition.y -= input->wheelDelta() * wheelStep;
    }
    clampContent();
    syncScrollbar();
}
