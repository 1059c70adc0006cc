#pragma once
#include "platform/core/Vector.h"
#include "presentation/TweenComponent.h"

/// Scales the object from `from` to `to`.
class TweenScale : public TweenComponent {
public:
    Vector3 from{0, 0, 1};
    Vector3 to{1, 1, 1};

protected:
    void applyAt(float t) override;
};
