#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

/// Clips the world sprites and texts of its object and its descendants to a rectangle of `size`
/// world units centred `offset` from the object's position (axis-aligned; the object's rotation
/// and scale do not turn or grow it). The innermost clip of an object applies. How the board keeps its bricks
/// and effects inside its walls. Drawing only: physics and presses are not clipped.
class WorldClip2D : public Component {
public:
    Vector2 size{1, 1};
    Vector2 offset;
};
