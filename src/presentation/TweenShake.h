#pragma once
#include "platform/core/Vector.h"
#include "presentation/TweenComponent.h"

/// Shakes the object about where it stood when the run began: an offset of up to `amount`
/// (reference pixels, or local units without a RectTransform) swinging `frequency` times a second
/// and dying out over the run; it ends exactly where it began.
class TweenShake : public TweenComponent {
public:
    Vector2 amount{12, 0};
    float frequency = 14;

    TweenShake() { ease = Ease::Linear; }
    void onDisable() override;

protected:
    void begin() override;
    void applyAt(float t) override;

private:
    void place(Vector2 offset);
    Vector2 rest;
    bool resting = true;
};
