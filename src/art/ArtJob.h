#pragma once
#include <functional>
#include <string>

#include "platform/render/Sprite.h"

/// One picture to draw: where it is registered and the pure function that draws it.
/// `draw` may run on a worker thread: it must touch nothing but its own image (text goes
/// through TextRasteriser, which serialises SDL_ttf).
struct ArtJob {
    std::string path;
    std::function<PixelImage()> draw;
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};
    float border = 0;  ///< 9-slice border in pixels on every side, 0 = plain
};
