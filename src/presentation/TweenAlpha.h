#pragma once
#include "presentation/TweenComponent.h"

/// Fades the alpha of the object's Image, Text and SpriteRenderer from `from` to `to`.
class TweenAlpha : public TweenComponent {
public:
    float from = 0;
    float to = 1;

protected:
    void applyAt(float t) override;
};
