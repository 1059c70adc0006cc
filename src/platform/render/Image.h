#pragma once
#include "platform/core/Component.h"
#include "platform/render/Sprite.h"
#include "platform/core/Vector.h"

/// An interface picture filling its RectTransform; may be drawn partly (fill amount) or sliced.
class Image : public Component {
public:
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    const Sprite* sprite = nullptr;  ///< null draws a plain rectangle of `color`
    Color color;
    bool filled = false;             ///< when set, only fillAmount of the picture is drawn
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;            ///< 0..1
    bool raycastTarget = true;       ///< takes pointer presses
    bool preserveAspect = false;
    /// A sprite with a border draws as nine slices: corners keep their size (sprite pixels at 100
    /// reference pixels per unit), edges and centre stretch. Filled images are never sliced.
    bool sliced = true;
};
