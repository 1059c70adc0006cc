/*
 * Paints shapes, images and text into an image of packed 32-bit pixels with straight, not
 * premultiplied, alpha. Shapes first become coverage masks, which glow and shadow also blur, and
 * fillMask combines mask, paint and opacity into a colour per pixel. These calls all write through
 * blend, which skips pixels outside the image, so pictures and text may overhang its edges.
 * Drawing is immediate, so the order of calls is the stacking order.
 */
#include "art/Painter.h"

#include <algorithm>
#include <cmath>

#include "art/TextRasteriser.h"

std::uint32_t Painter::pack(Color c) {
    // Clamping keeps an out-of-range channel from spilling into its neighbour's byte; adding 0.5
    // rounds to nearest, so 0.5 becomes 128.
    auto q = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return q(c.r) << 24 | q(c.g) << 16 | q(c.b) << 8 | q(c.a);
}

Color Painter::unpack(std::uint32_t v) {
    return Color::rgb(static_cast<int>(v >> 24 & 255), static_cast<int>(v >> 16 & 255), static_cast<int>(v >> 8 & 255),
                      static_cast<int>(v & 255));
}

void Painter::blend(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || c.a <= 0.f) return;
    std::uint32_t& px = image.at(x, y);
    if (c.a >= 1.f) {
        px = pack(c);
        return;
    }
    Color d = unpack(px);
    float outA = c.a + d.a * (1 - c.a);
    if (outA <= 1e-6f) {
        px = 0;
        return;
    }
    // The sums are weighted by alpha, so dividing by outA makes the colour straight again. Red 1
    // at alpha 0.5 over red 0 at alpha 0.5 gives outA 0.75, k 0.25 and red 0.5 / 0.75, about 0.67.
    float k = d.a * (1 - c.a);
    px = pack({(c.r * c.a + d.r * k) / outA, (c.g * c.a + d.g * k) / outA, (c.b * c.a + d.b * k) / outA, outA});
}

void Painter::fillMask(const CoverageMask& m, const Paint& paint, float opacity) {
    // Mask and image share the top-left corner; where their sizes differ, only the overlap is
    // painted.
    const int w = std::min(m.width, image.width), h = std::min(m.height, image.height);
    const bool solid = paint.kind == Paint::Kind::Solid;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float cov = m.at(x, y) * opacity;
            if (cov <= 0.f) continue;
            Color c = solid ? paint.from : paint.at(x + 0.5f, y + 0.5f);
            // An opacity above 1 can strengthen soft edges, but never lifts a pixel beyond the
            // paint's own alpha.
            c.a *= std::min(cov, 1.f);
            blend(x, y, c);
        }
}

void Painter::fill(const Path& path, const Paint& paint, float opacity) { fillMask(mask(path), paint, opacity); }

void Painter::stroke(const Path& path, float thickness, const Paint& paint, float opacity) {
    fillMask(strokeMask(path, thickness), paint, opacity);
}

void Painter::polyline(const Path::Contour& points, float thickness, const Paint& paint, float opacity) {
    fillMask(CoverageMask::stroke(image.width, image.height, Path(points), thickness, false), paint, opacity);
}

void Painter::line(Vector2 a, Vector2 b, float thickness, const Paint& paint, float opacity) {
    fillMask(CoverageMask::line(image.width, image.height, a, b, thickness), paint, opacity);
}

void Painter::glow(const Path& path, Color colour, int radius, float spread) {
    CoverageMask m = mask(path);
    if (spread > 0) m.unite(strokeMask(path, spread * 2));
    // Blurring after the union softens shape and rim as one. The glow covers the interior too, so
    // draw it before the shape it surrounds.
    m.blur(radius);
    fillMask(m, Paint::solid(colour));
}

void Painter::shadow(const Path& path, int dx, int dy, int radius, Color colour) {
    CoverageMask m = mask(path.translated({static_cast<float>(dx), static_cast<float>(dy)}));
    m.blur(radius);
    fillMask(m, Paint::solid(colour));
}

void Painter::drawImage(const PixelImage& src, int x, int y, float opacity) {
    for (int sy = 0; sy < src.height; ++sy)
        for (int sx = 0; sx < src.width; ++sx) {
            Color c = unpack(src.at(sx, sy));
            c.a *= opacity;
            blend(x + sx, y + sy, c);
        }
}

void Painter::drawImageCentred(const PixelImage& src, Vector2 c, float opacity) {
    // Rounds to whole pixels, so the picture is copied without resampling: a width of 5 centred on
    // 10 starts at 7.5, which becomes 8.
    drawImage(src, static_cast<int>(std::lround(c.x - src.width * 0.5f)), static_cast<int>(std::lround(c.y - src.height * 0.5f)),
              opacity);
}

bool Painter::text(const TextRasteriser& fonts, const std::string& utf8, Vector2 c, int pixelHeight, Color colour,
                   float outline, Color outlineColour) {
    PixelImage glyphs = fonts.render(utf8, pixelHeight);
    // An empty rendering draws nothing and is reported to the caller as false.
    if (glyphs.width == 0) return false;
    // Leaves room for the rim, which reaches up to half a pixel beyond the outline width: an
    // outline of 1.5 needs 2 pixels and gets 4.
    int pad = static_cast<int>(std::ceil(outline)) + 2;
    int w = glyphs.width + pad * 2, h = glyphs.height + pad * 2;
    int x0 = static_cast<int>(std::lround(c.x - w * 0.5f)), y0 = static_cast<int>(std::lround(c.y - h * 0.5f));
    CoverageMask alpha(w, h);
    // Only the alpha byte of the glyphs counts; their colour comes from the arguments.
    for (int y = 0; y < glyphs.height; ++y)
        for (int x = 0; x < glyphs.width; ++x) alpha.at(x + pad, y + pad) = (glyphs.at(x, y) & 255) / 255.f;
    if (outline > 0) {
        // A dilated, slightly softened copy of the glyph mask makes a readable rim on any fill.
        CoverageMask rim(w, h);
        int r = static_cast<int>(std::ceil(outline));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float best = 0;
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        int sx = x + dx, sy = y + dy;
                        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                        float dist = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                        // Fades the rim over one pixel around the outline width. With an outline
                        // of 2, distances up to 1.5 count fully, 2 counts half and 2.5 or more
                        // nothing.
                        float falloff = std::clamp(outline + 0.5f - dist, 0.f, 1.f);
                        // Taking the maximum rather than a sum keeps the rim within 0 to 1 where
                        // several glyph pixels are in reach.
                        best = std::max(best, alpha.at(sx, sy) * falloff);
                    }
                rim.at(x, y) = best;
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) blend(x0 + x, y0 + y, outlineColour.withAlpha(outlineColour.a * rim.at(x, y)));
    }
    // The letters go on after the rim, which also lies beneath them, so their soft edges blend
    // into the outline colour instead of the background.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) blend(x0 + x, y0 + y, colour.withAlpha(colour.a * alpha.at(x, y)));
    return true;
}
