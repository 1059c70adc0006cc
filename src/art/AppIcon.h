#pragma once
#include "platform/render/Sprite.h"

/// The game's desktop icon: a dark board with three bricks, a ball's path and the gun below, in
/// the bricks' own style. Drawn at any size; below 48 px the details thin out so it stays legible.
class AppIcon {
public:
    AppIcon() = delete;
    static PixelImage draw(int size);
};
