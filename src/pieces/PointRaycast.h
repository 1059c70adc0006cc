#pragma once
#include "platform/core/Vector.h"

class Collider2D;

/// One predicted point of the aiming path (world units, angles in degrees).
struct PointRaycast {
    Vector2 point;      ///< where the predicted ball touches
    Vector2 centroid;   ///< the ball's centre at that touch
    float angle = 0;    ///< signed angle from (1, 0) to this point seen from the previous one
    Vector2 direction;  ///< the travel direction that arrived here
    Vector2 normal;     ///< the surface normal here
    /// What the path touched here; not owned, valid only until the next frame (objects may die).
    const Collider2D* collider = nullptr;
};
