#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

/// Makes a world object (a sprite, not a canvas element) take pointer presses like an interface
/// target: a box of `size` world units centred on the object, turned and scaled with it. A Button
/// on the object or a parent then clicks, and the press is the interface's, not the game's.
/// World targets lie above world canvases and below screen canvases; among themselves the one
/// with the higher `sortingOrder` (then the later in the tree) is on top.
class WorldClickTarget : public Component {
public:
    Vector2 size{1, 1};
    int sortingOrder = 0;
};
