#pragma once
#include "platform/physics/Collider2D.h"

/// A circle around the collider's offset.
class CircleCollider2D : public Collider2D {
public:
    /// Local units, before scale (the larger of the object's x and y scale applies).
    float radius() const { return radiusValue; }
    void setRadius(float value);

protected:
    void addShapes(ColliderBuilder& builder) const override;

private:
    float radiusValue = 0.5f;
};
