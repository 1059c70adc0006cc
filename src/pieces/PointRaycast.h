#pragma once
#include "platform/Vector.h"

/// One predicted point of the aiming path (world units, angles in degrees).
struct PointRaycast {
    Vector2 point;      ///< where the predicted ball touches
    Vector2 centroid;   ///< the ball's centre at that touch
    float angle = 0;    ///< signed angle from (1, 0) to this point seen from the previous one
    Vector2 direction;  ///< the travel direction that arrived here
    Vector2 normal;     ///< the surface normal here
};
