#pragma once
#include "presentation/TweenComponent.h"

/// Runs the fill amount of the object's Image from `from` to `to` (the Image is made filled).
class TweenFill : public TweenComponent {
public:
    float from = 0;
    float to = 1;

protected:
    void begin() override;
    void applyAt(float t) override;
};
