#pragma once
#include "platform/core/Vector.h"

class GameObject;

/// 2D affine matrix: world = [a c tx; b d ty] * local.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 applyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const;
    Affine2D inverse() const;
    static Affine2D trs(Vector2 t, float degrees, Vector2 s);
};

/// Position, Euler rotation (degrees; only z turns the 2D picture) and scale of an object,
/// relative to its parent. World queries walk the parent chain.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner(owner) {}

    Vector3 localPosition;
    Vector3 localEulerAngles;
    Vector3 localScale{1, 1, 1};

    GameObject& gameObject() const { return owner; }

    Vector3 position() const;
    void setPosition(Vector3 world);
    /// World rotation about z, degrees.
    float rotationZ() const;
    void setRotationZ(float degrees);
    /// Product of the scales up the chain (ignores skew).
    Vector3 lossyScale() const;

    Affine2D localMatrix() const;
    Affine2D worldMatrix() const;
    Vector2 transformPoint(Vector2 local) const { return worldMatrix().apply(local); }
    Vector2 inverseTransformPoint(Vector2 world) const { return worldMatrix().inverse().apply(world); }
    /// Unit vector along the object's local +y in world space.
    Vector2 up() const;

private:
    GameObject& owner;
};
