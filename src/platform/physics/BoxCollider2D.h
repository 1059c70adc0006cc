#pragma once
#include "platform/physics/Collider2D.h"

/// An axis-aligned rectangle (in the object's local space) around the collider's offset.
class BoxCollider2D : public Collider2D {
public:
    /// Full width and height in local units, before scale.
    Vector2 size() const { return sizeValue; }
    void setSize(Vector2 value);

protected:
    void addShapes(ColliderBuilder& builder) const override;

private:
    Vector2 sizeValue{1, 1};
};
