#pragma once
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"

/// An orthographic camera looking down -z at the board plane, placed and turned by its object's
/// transform (position x/y, rotation z). Screen coordinates are pixels from the top-left corner,
/// y growing downwards.
class Camera : public Component {
public:
    /// Half the view height in world units; the width follows the screen's aspect.
    float orthographicSize = 8.0f;
    Color backgroundColor = Color::rgb(24, 26, 38);

    /// The first enabled camera on an active object, in tree order (persistent scene first);
    /// null when there is none.
    static Camera* main();

    /// World point under a screen pixel, for a screen of `screenPixels` (default: Screen::size()).
    Vector2 screenToWorld(Vector2 screen) const;
    Vector2 screenToWorld(Vector2 screen, Vector2 screenPixels) const;
    Vector2 worldToScreen(Vector2 world) const;
    Vector2 worldToScreen(Vector2 world, Vector2 screenPixels) const;
    /// Screen pixels per world unit.
    float pixelsPerUnit(Vector2 screenPixels) const;

    /// The world-to-screen mapping for this camera.
    Affine2D worldToScreenMatrix(Vector2 screenPixels) const;
    /// The same mapping for a camera at `position` turned by `degrees`, usable without a camera
    /// object (the renderer falls back to it when no camera exists).
    static Affine2D viewMatrix(Vector2 position, float degrees, float orthographicSize, Vector2 screenPixels);
};
