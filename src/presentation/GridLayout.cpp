/*
 * Gathers the active children of the chosen index range first and then places them by their
 * position in that list, so hidden ones take no cell.
 */
#include "presentation/GridLayout.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"

void GridLayout::arrange() {
    std::vector<RectTransform*> shown;
    // Clamping both ends lets first and count reach past the real children without a bad index.
    for (int i = std::max(0, first); i < std::min(first + count, gameObject()->childCount()); ++i) {
        GameObject* c = gameObject()->child(i);
        if (c->activeSelf())
            if (auto* rect = c->getComponent<RectTransform>()) shown.push_back(rect);
    }
    const int n = static_cast<int>(shown.size());
    const int cols = std::max(1, columns);
    const int rows = (n + cols - 1) / cols;
    for (int k = 0; k < n; ++k) {
        const int row = k / cols;
        // The last row may be short: 5 shown in 3 columns leave 2 for row 1, which at a pitch of
        // 240 sit at x -120 and 120.
        const int inRow = std::min(cols, n - row * cols);
        const float x = (static_cast<float>(k % cols) - static_cast<float>(inRow - 1) * 0.5f) * cell.x;
        const float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * cell.y;
        shown[static_cast<std::size_t>(k)]->anchoredPosition = origin + Vector2{x, y};
    }
}
