/*
 * Recomputes each child's cell from its sibling index, hidden children included, so a hidden child
 * keeps its place empty.
 */
#include "presentation/GridByOrder.h"

#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"

void GridByOrder::lateUpdate() { layout(); }

void GridByOrder::layout() {
    const int n = gameObject()->childCount();
    const int cols = columns > 0 ? columns : 1;
    // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
    const int rows = (n + cols - 1) / cols;
    for (int i = 0; i < n; ++i) {
        auto* rect = gameObject()->child(i)->getComponent<RectTransform>();
        if (!rect) continue;
        // With 3 columns of 300 the x values are -300, 0 and 300. A short last row still starts at
        // the left.
        const float x = (static_cast<float>(i % cols) - static_cast<float>(cols - 1) / 2.f) * cell.x;
        const float y = (static_cast<float>(rows - 1) / 2.f - static_cast<float>(i / cols)) * cell.y;
        rect->anchoredPosition = {x, y};
    }
}
