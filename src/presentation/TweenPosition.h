#pragma once
#include "platform/core/Vector.h"
#include "presentation/TweenComponent.h"

/// Moves the object's rectangle (RectTransform anchoredPosition, reference pixels) from `from` to
/// `to`; an object without a RectTransform moves its local position instead.
class TweenPosition : public TweenComponent {
public:
    Vector2 from;
    Vector2 to;

protected:
    void applyAt(float t) override;
};
