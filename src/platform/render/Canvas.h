#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

/// Root of an interface tree drawn over the world, scaled from a reference resolution
/// (match 0 = fit width, 1 = fit height, between = blend in log space as the engine's scaler).
class Canvas : public Component {
public:
    int sortingOrder = 0;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    bool worldSpace = false;  ///< drawn in the world with 1 reference pixel = pixelsPerUnit
};
