/*
 * Stores a full size and turns it into four corners around the local origin.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/physics/ColliderBuilder.h"

void BoxCollider2D::setSize(Vector2 value) {
    if (sizeValue == value) return;
    sizeValue = value;
    shapeChanged();
}

void BoxCollider2D::addShapes(ColliderBuilder& builder) const {
    // A negative size gives the same box: {2, -4} yields hx 1, hy 2.
    float hx = std::fabs(sizeValue.x) * 0.5f, hy = std::fabs(sizeValue.y) * 0.5f;
    builder.addPolygon({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}});
}
