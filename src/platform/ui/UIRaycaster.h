#pragma once
#include "platform/core/Vector.h"

class GameObject;

/// Finds what a press at a screen point lands on: the topmost (last drawn) active raycast target
/// of every canvas. Targets are an enabled Image or Text with raycastTarget set, or an enabled
/// InputBlocker; masks (RectMask2D) cut their areas. Enabled WorldClickTargets on active world
/// objects count too, above world canvases and below screen canvases.
class UIRaycaster {
public:
    /// Null when no target is under the point. `screenPixels` is the screen size.
    static GameObject* raycast(Vector2 screenPoint, Vector2 screenPixels);
    static bool isRaycastTarget(const GameObject& object);
};
