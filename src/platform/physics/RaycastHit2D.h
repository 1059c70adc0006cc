#pragma once
#include "platform/core/Vector.h"

class Collider2D;

/// The first hit of a cast (world units).
struct RaycastHit2D {
    Collider2D* collider = nullptr;  ///< the collider hit; lives until its object is destroyed
    Vector2 point;                   ///< where the cast shape touches the collider's surface
    Vector2 centroid;                ///< centre of the cast circle at the touch
    Vector2 normal;                  ///< unit surface normal, pointing back toward the cast shape
    float distance = 0;              ///< travel along the direction until the touch
    float fraction = 0;              ///< distance / the cast's full distance (0 for a start overlap)
};
