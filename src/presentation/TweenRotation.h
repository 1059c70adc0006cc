#pragma once
#include "platform/core/Vector.h"
#include "presentation/TweenComponent.h"

/// Turns the object's local Euler angles (degrees) from `from` to `to`.
class TweenRotation : public TweenComponent {
public:
    Vector3 from;
    Vector3 to;

protected:
    void applyAt(float t) override;
};
