/*
 * Draws interface images, text and world sprites through the render device. Each draw works out a
 * rectangle in the object's own frame and the part of the texture it shows, then hands both to
 * quad, directly or by way of sliced; radial builds its own triangle fan. quad and radial refill
 * the shared scratch list on each use, so its contents don't outlive a call. Frame y grows upwards
 * and texture v downwards, which is why v ranges appear reversed throughout.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"
#include "platform/render/TextCache.h"

namespace {
constexpr int maxTiles = 1024;

bool hasBorder(const Sprite& s) { return s.border[0] > 0 || s.border[1] > 0 || s.border[2] > 0 || s.border[3] > 0; }

Vector2 lerpIn(const UIRect& r, Vector2 t) { return {r.min.x + (r.max.x - r.min.x) * t.x, r.min.y + (r.max.y - r.min.y) * t.y}; }
}  // namespace

// Measures two edges after the transform rather than a bounding box, so turning the object doesn't
// change the result. The size is passed on when asking the device for a texture.
Vector2 Painter::screenSize(const Affine2D& m, const UIRect& r) {
    Vector2 p00 = m.apply(r.min);
    return {(m.apply({r.max.x, r.min.y}) - p00).magnitude(), (m.apply({r.min.x, r.max.y}) - p00).magnitude()};
}

void Painter::quad(const Affine2D& m, const UIRect& r, const UIRect& uv, SDL_Texture* texture, Color color) {
    if (color.a <= 0) return;
    Vector2 p00 = m.apply(r.min), p10 = m.apply({r.max.x, r.min.y}), p11 = m.apply(r.max), p01 = m.apply({r.min.x, r.max.y});
    // The matrix may flip or turn the rectangle, so r.min needn't map to the lowest corner. These
    // bounds serve both the visibility test and the plain fill.
    Vector2 low{std::min({p00.x, p10.x, p11.x, p01.x}), std::min({p00.y, p10.y, p11.y, p01.y})};
    Vector2 high{std::max({p00.x, p10.x, p11.x, p01.x}), std::max({p00.y, p10.y, p11.y, p01.y})};
    if (!device.canShow(low, high)) return;
    // When the device declines, drawing goes on with the two triangles below.
    if (texture && device.drawTexturedRect(texture, m, r, uv.min, uv.max, color)) return;
    // A plain rectangle square to the screen is a fill.
    if (!texture && std::fabs(p10.y - p00.y) < 1e-3f && std::fabs(p01.x - p00.x) < 1e-3f) {
        device.fillRect(low, high, color);
        return;
    }
    // Frame y grows upwards while texture v grows downwards: the rectangle's bottom takes uv.max.y.
    Vector2 t00{uv.min.x, uv.max.y}, t10{uv.max.x, uv.max.y}, t11{uv.max.x, uv.min.y}, t01{uv.min.x, uv.min.y};
    scratch = {{p00, t00, color}, {p10, t10, color}, {p11, t11, color}, {p00, t00, color}, {p11, t11, color}, {p01, t01, color}};
    device.drawTriangles(texture, scratch);
}

void Painter::radial(const Affine2D& m, const UIRect& r, float amount, SDL_Texture* texture, Color color) {
    // Clockwise from the top, as a countdown clock empties. Between two consecutive angles of this
    // list the boundary is one straight edge, so each fan triangle is exact.
    float end = amount * 360.f;
    std::vector<float> angles{0.f};
    // Angles are measured in the unit square, whose corners lie at 45 degrees and every 90 after;
    // lerpIn then stretches the fan to the real rectangle. An amount of 0.5 gives 0, 45, 135 and
    // 180, hence three triangles.
    for (float corner : {45.f, 135.f, 225.f, 315.f})
        if (corner < end) angles.push_back(corner);
    angles.push_back(end);
    auto edgePoint = [](float degrees) {
        float a = degrees * std::numbers::pi_v<float> / 180.f;
        Vector2 d{std::sin(a), std::cos(a)};
        // Stretches the direction until its longer component is 0.5, which puts the point on the
        // square's edge: 90 degrees gives (1, 0.5) and 45 degrees the corner (1, 1).
        float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
        return Vector2{0.5f + d.x * t, 0.5f + d.y * t};
    };
    auto vertex = [&](Vector2 n) {
        return Vertex2D{m.apply(lerpIn(r, n)), {n.x, 1 - n.y}, color};
    };
    scratch.clear();
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        scratch.push_back(vertex({0.5f, 0.5f}));
        scratch.push_back(vertex(edgePoint(angles[i])));
        scratch.push_back(vertex(edgePoint(angles[i + 1])));
    }
    device.drawTriangles(texture, scratch);
}

// Cuts the rectangle into three bands per axis and draws up to nine quads. The bands in the frame
// and in the texture are computed separately, so the corners keep their size while the middle
// stretches.
void Painter::sliced(const Affine2D& m, const UIRect& r, const Sprite& s, SDL_Texture* texture, Color color,
                     float unitsPerPixel, bool flipX) {
    float w = static_cast<float>(s.image.width), h = static_cast<float>(s.image.height);
    if (w <= 0 || h <= 0) return;
    // Borders as seen on screen: a mirrored sprite shows its right border on the left.
    float left = std::clamp(flipX ? s.border[2] : s.border[0], 0.f, w);
    // Limited to what the left border leaves, so that the two never overlap in the texture.
    float right = std::clamp(flipX ? s.border[0] : s.border[2], 0.f, w - left);
    float bottom = std::clamp(s.border[1], 0.f, h);
    float top = std::clamp(s.border[3], 0.f, h - bottom);
    auto frameBands = [unitsPerPixel](float from, float to, float low, float high) {
        // A rectangle with a negative size runs backwards; the sign keeps the borders growing
        // inwards from both ends.
        float span = std::fabs(to - from), sign = to < from ? -1.f : 1.f;
        float a = low * unitsPerPixel, b = high * unitsPerPixel;
        // Borders wider than the space shrink in proportion. Borders of 30 and 10 in a span of 20
        // become 15 and 5, and the middle band vanishes.
        if (a + b > span && a + b > 0) {
            float k = span / (a + b);
            a *= k;
            b *= k;
        }
        return std::array<float, 4>{from, from + sign * a, to - sign * b, to};
    };
    std::array<float, 4> xs = frameBands(r.min.x, r.max.x, left, right);
    std::array<float, 4> ys = frameBands(r.min.y, r.max.y, bottom, top);
    // For a sprite 100 wide with borders 10 left and 20 right, mirroring gives left = 20 and right
    // = 10, so u runs 1, 0.8, 0.1, 0.
    std::array<float, 4> us = flipX ? std::array<float, 4>{1, 1 - left / w, right / w, 0}
                                    : std::array<float, 4>{0, left / w, 1 - right / w, 1};
    std::array<float, 4> vs{1, 1 - bottom / h, top / h, 0};  // bottom to top; texture v grows down
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (xs[col] == xs[col + 1] || ys[row] == ys[row + 1]) continue;
            quad(m, {{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}}, {{us[col], vs[row + 1]}, {us[col + 1], vs[row]}}, texture,
                 color);
        }
}

void Painter::image(const UINode& node, const Image& img) {
    if (img.color.a <= 0) return;
    SDL_Texture* texture = img.sprite ? device.spriteTexture(*img.sprite) : nullptr;
    if (img.sprite && !texture) return;  // logged by the device
    UIRect r = node.rect;
    if (img.preserveAspect && img.sprite && img.sprite->image.height > 0) {
        float aspect = static_cast<float>(img.sprite->image.width) / img.sprite->image.height;
        Vector2 size = r.size(), centre = lerpIn(r, {0.5f, 0.5f});
        // Shrinks the side that is too long, so the picture fits inside and stays centred. A
        // square sprite in a 200x100 rectangle is drawn at 100x100.
        if (size.y > 0 && size.x / size.y > aspect) size.x = size.y * aspect;
        else if (aspect > 0) size.y = size.x / aspect;
        r = {centre - size * 0.5f, centre + size * 0.5f};
    }
    float amount = img.filled ? std::clamp(img.fillAmount, 0.f, 1.f) : 1.f;
    if (amount <= 0) return;
    if (!img.filled && img.sliced && img.sprite && hasBorder(*img.sprite) && img.sprite->pixelsPerUnit > 0) {
        // Borders are sprite pixels; a canvas draws 100 reference pixels per world unit.
        sliced(node.toScreen, r, *img.sprite, texture, img.color, 100.f / img.sprite->pixelsPerUnit, false);
        return;
    }
    if (amount >= 1) {
        // A whole picture asks again with its size on screen; partial fills keep the texture
        // fetched above.
        if (img.sprite) texture = device.spriteTexture(*img.sprite, screenSize(node.toScreen, r));
        quad(node.toScreen, r, {{0, 0}, {1, 1}}, texture, img.color);
        return;
    }
    switch (img.fillMethod) {
        case Image::FillMethod::Horizontal:
            // Rectangle and texture are cut by the same fraction, so the picture is revealed
            // rather than squeezed.
            quad(node.toScreen, {r.min, {r.min.x + r.size().x * amount, r.max.y}}, {{0, 0}, {amount, 1}}, texture, img.color);
            break;
        case Image::FillMethod::Vertical:
            // Fills from the bottom: an amount of 0.25 shows v from 0.75 to 1.
            quad(node.toScreen, {r.min, {r.max.x, r.min.y + r.size().y * amount}}, {{0, 1 - amount}, {1, 1}}, texture, img.color);
            break;
        case Image::FillMethod::Radial360:
            radial(node.toScreen, r, amount, texture, img.color);
            break;
    }
}

void Painter::text(const Affine2D& m, const UIRect& box, const Text& t, float fontUnit, float pixelsPerFrameUnit) {
    if (t.text.empty() || t.color.a <= 0 || t.fontSize <= 0) return;
    auto align = t.alignment == Text::Align::Left    ? TextCache::LineAlign::Left
                 : t.alignment == Text::Align::Right ? TextCache::LineAlign::Right
                                                     : TextCache::LineAlign::Center;
    Vector2 boxSize{std::fabs(box.max.x - box.min.x), std::fabs(box.max.y - box.min.y)};
    // 0 means no wrapping. A wrapWidth above 0 takes precedence over the box's width.
    float wrapFrame = !t.wrap ? 0.f : t.wrapWidth > 0 ? t.wrapWidth * fontUnit : boxSize.x;

    // Largest size that fits when best fit is asked for; otherwise the first try is taken.
    int fontSize = t.fontSize, smallest = std::clamp(t.minFontSize, 1, t.fontSize);
    const TextCache::Entry* e = nullptr;
    float unitsPerPixel = 0;
    for (;;) {
        float frameHeight = fontSize * fontUnit;
        int pixelSize = std::clamp(static_cast<int>(std::lround(frameHeight * pixelsPerFrameUnit)), 1, TextCache::maxPixelSize);
        // Makes up for rounding and for the cap on pixel size, so the text keeps its intended
        // height. A frame height of 40 at 0.52 pixels per unit rounds 20.8 to 21, and each pixel
        // then covers 40/21 units.
        unitsPerPixel = frameHeight / pixelSize;
        int wrapPixels = wrapFrame > 0 && unitsPerPixel > 0 ? std::max(1, static_cast<int>(wrapFrame / unitsPerPixel)) : 0;
        e = texts.get(t.text, pixelSize, t.bold, align, wrapPixels);
        if (!e || !t.bestFit || fontSize <= smallest || boxSize.y <= 0) break;
        // Wrapped text is judged by height alone, as wrapping already limits its width.
        bool fits = e->height * unitsPerPixel <= boxSize.y && (wrapFrame > 0 || e->width * unitsPerPixel <= boxSize.x);
        if (fits) break;
        // Truncation lowers the size on every round, as in 16, 14, 12, so the loop ends; the max
        // makes the smallest size the last one tried.
        fontSize = std::max(smallest, static_cast<int>(fontSize * 0.9f));
    }
    if (!e) return;
    Vector2 size{e->width * unitsPerPixel, e->height * unitsPerPixel};
    float centreY = (box.min.y + box.max.y) * 0.5f;
    float x0 = t.alignment == Text::Align::Left    ? box.min.x
               : t.alignment == Text::Align::Right ? box.max.x - size.x
                                                   : (box.min.x + box.max.x - size.x) * 0.5f;
    UIRect at{{x0, centreY - size.y * 0.5f}, {x0 + size.x, centreY + size.y * 0.5f}};
    if (t.shadow.enabled && t.shadow.color.a > 0) {
        Vector2 shift = t.shadow.offset * fontUnit;
        // Multiplying the alphas makes the shadow fade along with its text. It is drawn first so
        // that the text covers it.
        Color c = t.shadow.color.withAlpha(t.shadow.color.a * t.color.a);
        quad(m, {at.min + shift, at.max + shift}, {{0, 0}, {1, 1}}, e->texture, c);
    }
    quad(m, at, {{0, 0}, {1, 1}}, e->texture, t.color);
}

void Painter::sprite(const Affine2D& m, const SpriteRenderer& sr, float unitScale) {
    if (sr.color.a <= 0) return;
    const Sprite* s = sr.sprite;
    SDL_Texture* texture = s ? device.spriteTexture(*s) : nullptr;
    if (s && !texture) return;
    Vector2 natural = s ? s->worldSize() : Vector2{1, 1};
    // The natural size applies only when both components are zero.
    Vector2 size = (sr.size.x != 0 || sr.size.y != 0) ? sr.size : natural;
    Vector2 pivot = s ? s->pivot : Vector2{0.5f, 0.5f};
    size *= unitScale;
    // Places the pivot at the frame's origin, so the matrix turns and scales the sprite about it.
    UIRect r{{-size.x * pivot.x, -size.y * pivot.y}, {size.x * (1 - pivot.x), size.y * (1 - pivot.y)}};
    float u0 = sr.flipX ? 1.f : 0.f, u1 = sr.flipX ? 0.f : 1.f;
    Vector2 tile = natural * unitScale;
    bool sizeSet = sr.size.x != 0 || sr.size.y != 0;
    if (!sr.tiled && sizeSet && s && hasBorder(*s) && s->pixelsPerUnit > 0) {
        sliced(m, r, *s, texture, sr.color, unitScale / s->pixelsPerUnit, sr.flipX);
        return;
    }
    if (!sr.tiled || !s || tile.x <= 0 || tile.y <= 0) {
        // This call carries no flip, so mirrored sprites skip it and go through quad with swapped
        // u.
        if (s && !sr.flipX && device.drawTurnedSprite(*s, m, r, sr.color)) return;
        if (s) texture = device.spriteTexture(*s, screenSize(m, r));
        quad(m, r, {{u0, 0}, {u1, 1}}, texture, sr.color);
        return;
    }
    // Whole tiles from the bottom-left corner; the last row and column are cut, not squeezed.
    int columns = static_cast<int>(std::ceil(std::fabs(size.x) / tile.x - 1e-4f));
    int rows = static_cast<int>(std::ceil(std::fabs(size.y) / tile.y - 1e-4f));
    // Beyond the limit the sprite is drawn once, stretched over the whole rectangle.
    if (columns * rows > maxTiles) {
        quad(m, r, {{u0, 0}, {u1, 1}}, texture, sr.color);
        return;
    }
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) {
            float x0 = r.min.x + col * tile.x, y0 = r.min.y + row * tile.y;
            float x1 = std::min(x0 + tile.x, r.max.x), y1 = std::min(y0 + tile.y, r.max.y);
            // The share of the tile left after cutting. A width of 2.5 with tiles of 1 ends in a
            // column from 2 to 2.5, so fu is 0.5 and u runs 0 to 0.5, or 1 to 0.5 when flipped.
            float fu = (x1 - x0) / tile.x, fv = (y1 - y0) / tile.y;
            float a = sr.flipX ? 1.f : 0.f, b = sr.flipX ? 1.f - fu : fu;
            quad(m, {{x0, y0}, {x1, y1}}, {{a, 1 - fv}, {b, 1}}, texture, sr.color);
        }
}
