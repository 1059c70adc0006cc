#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

/// Interface layout of a canvas object, as the engine's rect transform: anchors and pivot in 0..1
/// of the parent rectangle, position of the pivot relative to the anchors, size added to the
/// anchors' span. Units are canvas reference pixels (the canvas scaler maps them to the screen).
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
};
