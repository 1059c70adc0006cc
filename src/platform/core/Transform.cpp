/*
 * Builds 2D matrices from an object's local values and climbs the parent chain to answer world
 * queries. Nothing is cached, so a change to an ancestor shows in the next query and the cost
 * grows with depth. The setters go the other way and store a value relative to the parent as it
 * stands now, so ancestors must be placed first. Depth stays out of the matrices and is summed
 * separately.
 */
#include "platform/core/Transform.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"

Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::inverse() const {
    float det = a * d - b * c;
    // A zero scale flattens the plane and has no inverse; the identity is returned instead of
    // dividing by zero, so points pass through unchanged.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine2D Affine2D::trs(Vector2 t, float degrees, Vector2 s) {
    float r = degrees * std::numbers::pi_v<float> / 180.f;
    float cs = std::cos(r), sn = std::sin(r);
    // The columns are the turned and scaled axes: 90 degrees with scale (2, 3) sends local (1, 0)
    // to (0, 2).
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine2D Transform::localMatrix() const {
    return Affine2D::trs(localPosition, localEulerAngles.z, {localScale.x, localScale.y});
}

Affine2D Transform::worldMatrix() const {
    Affine2D m = localMatrix();
    // The parent goes on the left because the right-hand matrix is applied first.
    for (GameObject* p = owner.parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
    return m;
}

Vector3 Transform::position() const {
    Vector2 p = owner.parent() ? owner.parent()->transform().transformPoint(localPosition) : Vector2(localPosition);
    float z = localPosition.z;
    for (GameObject* q = owner.parent(); q; q = q->parent()) z += q->transform().localPosition.z;
    return {p.x, p.y, z};
}

void Transform::setPosition(Vector3 world) {
    if (GameObject* p = owner.parent()) {
        Vector2 local = p->transform().inverseTransformPoint(world);
        // Depth ignores scale: world z 5 under a parent at z 3 is stored as 2.
        float z = world.z - (p->transform().position().z);
        localPosition = {local.x, local.y, z};
    } else {
        localPosition = world;
    }
}

float Transform::rotationZ() const {
    float r = localEulerAngles.z;
    for (GameObject* p = owner.parent(); p; p = p->parent()) r += p->transform().localEulerAngles.z;
    // The sum is not wrapped: 350 under 20 gives 370.
    return r;
}

void Transform::setRotationZ(float degrees) {
    float parentRot = owner.parent() ? owner.parent()->transform().rotationZ() : 0.f;
    localEulerAngles.z = degrees - parentRot;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (GameObject* p = owner.parent(); p; p = p->parent()) {
        s.x *= p->transform().localScale.x;
        s.y *= p->transform().localScale.y;
        s.z *= p->transform().localScale.z;
    }
    return s;
}

Vector2 Transform::up() const {
    float r = rotationZ() * std::numbers::pi_v<float> / 180.f;
    return {-std::sin(r), std::cos(r)};
}
