#pragma once
#include "platform/core/Component.h"
#include "platform/render/Sprite.h"
#include "platform/core/Vector.h"

/// Draws a sprite in the world at its object's transform.
class SpriteRenderer : public Component {
public:
    const Sprite* sprite = nullptr;
    Color color;
    /// World size to draw at; (0, 0) = the sprite's own size. A sprite with a border drawn at a
    /// set size (not tiled) is sliced: its corners keep their pixel size, edges and centre stretch.
    Vector2 size;
    /// Tiled drawing repeats the sprite along the size instead of stretching it.
    bool tiled = false;
    int sortingOrder = 0;
    bool flipX = false;
};
