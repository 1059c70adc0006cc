#pragma once
#include <vector>

#include "platform/render/CanvasLayout.h"
#include "platform/render/RenderDevice.h"
#include "platform/core/Transform.h"

class Image;
class Text;
class SpriteRenderer;
class TextCache;
struct Sprite;

/// Turns the drawable components into triangles on a RenderDevice. Every shape is given in its
/// object's frame and mapped to screen pixels by an affine matrix, so rotation and scale come free.
class Painter {
public:
    Painter(RenderDevice& device, TextCache& texts) : device(device), texts(texts) {}

    /// `rect` (frame units) filled with the `uv` part of the texture (u right, v down), tinted.
    void quad(const Affine2D& toScreen, const UIRect& rect, const UIRect& uv, SDL_Texture* texture, Color color);
    /// An interface picture in its node's rectangle, with fill amount and preserved aspect.
    void image(const UINode& node, const Image& image);
    /// A text in `box` (frame units). `fontUnit` is frame units per fontSize unit (1 in a canvas,
    /// 0.01 in the world); `pixelsPerFrameUnit` sets the raster size so glyphs stay sharp.
    void text(const Affine2D& toScreen, const UIRect& box, const Text& text, float fontUnit, float pixelsPerFrameUnit);
    /// A sprite renderer; `frameUnitsPerWorldUnit` is 1 in the world, 100 in a canvas.
    void sprite(const Affine2D& toScreen, const SpriteRenderer& renderer, float frameUnitsPerWorldUnit);

private:
    /// The on-screen width and height of `rect` (pixels along its own mapped edges).
    static Vector2 screenSize(const Affine2D& toScreen, const UIRect& rect);
    void radial(const Affine2D& toScreen, const UIRect& rect, float amount, SDL_Texture* texture, Color color);
    /// Nine quads: corners at `frameUnitsPerPixel` per sprite pixel, edges stretched along one
    /// axis, the centre along both. Borders wider than the rectangle shrink in proportion.
    void sliced(const Affine2D& toScreen, const UIRect& rect, const Sprite& sprite, SDL_Texture* texture, Color color,
                float frameUnitsPerPixel, bool flipX);
    RenderDevice& device;
    TextCache& texts;
    std::vector<Vertex2D> scratch;
};
