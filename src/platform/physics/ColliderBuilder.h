#pragma once
#include <vector>

#include "platform/core/Transform.h"
#include "platform/core/Vector.h"

class b2Body;
class b2Fixture;
class Collider2D;

/// Turns a collider's shapes, given in the object's local units, into Box2D fixtures on a body.
/// `toBody` maps object space to body space (the object's scale, and its pose relative to the
/// body when the collider sits on a child). Used by the physics layer while it builds fixtures.
class ColliderBuilder {
public:
    ColliderBuilder(b2Body* body, const Collider2D& collider, const Affine2D& toBody, std::vector<b2Fixture*>& out);

    /// A circle of `radius` around `centre`; scale takes the larger axis, as the engine does.
    void addCircle(Vector2 centre, float radius);
    /// A convex polygon, either winding. More than eight vertices are split into a fan of
    /// convex pieces. Concave or degenerate outlines are refused with a logged error.
    void addPolygon(const std::vector<Vector2>& points);

private:
    b2Body* body;
    const Collider2D& collider;
    Affine2D toBody;
    std::vector<b2Fixture*>& out;
    void addConvex(const Vector2* points, int count);
};
