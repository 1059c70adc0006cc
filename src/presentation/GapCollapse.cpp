/*
 * Compares the watched child's active state with the last one handled and moves the layout only
 * when they differ, so a shift is not repeated every frame.
 */
#include "presentation/GapCollapse.h"

#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"

void GapCollapse::lateUpdate() {
    GameObject* w = watched.get();
    if (!w) return;
    const bool hidden = !w->activeSelf();
    if (hidden == collapsed) return;
    shift(hidden ? 1.f : -1.f);
    collapsed = hidden;
}

void GapCollapse::shift(float sign) {
    auto* watchedRect = watched->getComponent<RectTransform>();
    if (!watchedRect) return;
    const float at = watchedRect->anchoredPosition.y;
    // With gap 100, hiding moves the upper siblings down 50 and the lower ones up 50, and the
    // panel loses 100 of height. Sign -1 reverses each step, so gap must not change while
    // collapsed.
    const float half = gap * 0.5f * sign;
    for (GameObject* c : gameObject()->childList()) {
        auto* rect = c->getComponent<RectTransform>();
        if (!rect || c == watched.get()) continue;
        if (rect->anchoredPosition.y > at) rect->anchoredPosition.y -= half;
        else if (rect->anchoredPosition.y < at) rect->anchoredPosition.y += half;
    }
    if (auto* panel = gameObject()->getComponent<RectTransform>()) panel->sizeDelta.y -= gap * sign;
}
