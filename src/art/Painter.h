#pragma once
#include <string>

#include "art/CoverageMask.h"
#include "art/Paint.h"
#include "art/Path.h"
#include "platform/render/Sprite.h"

class TextRasteriser;

/// Draws anti-aliased shapes onto a PixelImage with straight-alpha "source over" blending.
/// Coordinates are pixels, x right, y down (row 0 at the top); pixel (x, y) spans
/// [x, x+1) x [y, y+1). The painter does not own the image; keep it alive while painting.
class Painter {
public:
    explicit Painter(PixelImage& target) : image(target) {}

    int width() const { return image.width; }
    int height() const { return image.height; }
    Vector2 centre() const { return {image.width * 0.5f, image.height * 0.5f}; }

    CoverageMask mask(const Path& path) const { return CoverageMask::fill(image.width, image.height, path); }
    CoverageMask strokeMask(const Path& path, float thickness) const {
        return CoverageMask::stroke(image.width, image.height, path, thickness);
    }

    void fill(const Path& path, const Paint& paint, float opacity = 1);
    /// Outline of `thickness` pixels centred on the path's edges.
    void stroke(const Path& path, float thickness, const Paint& paint, float opacity = 1);
    /// Open polyline (not closed back to its start).
    void polyline(const Path::Contour& points, float thickness, const Paint& paint, float opacity = 1);
    void line(Vector2 a, Vector2 b, float thickness, const Paint& paint, float opacity = 1);
    void fillCircle(Vector2 c, float r, const Paint& paint, float opacity = 1) { fill(Path::circle(c, r), paint, opacity); }
    void ring(Vector2 c, float rInner, float rOuter, const Paint& paint, float opacity = 1) {
        fill(Path::ring(c, rInner, rOuter), paint, opacity);
    }
    void fillRoundedBox(float x, float y, float w, float h, float r, const Paint& paint, float opacity = 1) {
        fill(Path::roundedRect(x, y, w, h, r), paint, opacity);
    }
    void fillStar(Vector2 c, int points, float rOuter, float rInner, float rotation, const Paint& paint) {
        fill(Path::star(c, points, rOuter, rInner, rotation), paint);
    }
    /// Composites `paint` through a coverage mask of the image's size.
    void fillMask(const CoverageMask& m, const Paint& paint, float opacity = 1);

    /// Soft halo around the shape: its mask grown by `spread` and blurred by `radius` pixels.
    void glow(const Path& path, Color colour, int radius, float spread = 0);
    /// Blurred copy of the shape under it, moved by (dx, dy) pixels.
    void shadow(const Path& path, int dx, int dy, int radius, Color colour);

    /// Composites another image with its top-left corner at (x, y), scaled by `opacity`.
    void drawImage(const PixelImage& src, int x, int y, float opacity = 1);
    /// Composites `src` with its centre at `c`.
    void drawImageCentred(const PixelImage& src, Vector2 c, float opacity = 1);

    /// Text centred at `c`, `pixelHeight` tall, optionally with a dark outline `outline` px wide.
    /// Returns false (and draws nothing) when the rasteriser has no font.
    bool text(const TextRasteriser& fonts, const std::string& utf8, Vector2 c, int pixelHeight, Color colour,
              float outline = 0, Color outlineColour = Color::black());

    /// Source-over blend of one straight-alpha colour into a pixel.
    void blend(int x, int y, Color c);

    static std::uint32_t pack(Color c);
    static Color unpack(std::uint32_t v);

private:
    PixelImage& image;
};
