/*
 * Gives the builder one circle at the local origin; the builder adds the collider's offset.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/physics/ColliderBuilder.h"

void CircleCollider2D::setRadius(float value) {
    if (radiusValue == value) return;
    radiusValue = value;
    shapeChanged();
}

void CircleCollider2D::addShapes(ColliderBuilder& builder) const { builder.addCircle({0, 0}, radiusValue); }
