/*
 * Supplies the shapes and shading that give the pictures a common look. Some functions only build
 * geometry for the caller to paint, while others draw straight onto the given Painter, layering
 * from the body up to highlights and outline. Light and dark tones are derived from one base
 * colour through shade(). Coordinates are pixels with y growing downwards.
 */
#include "art/ArtStyle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ArtStyle {

namespace {
constexpr float degToRad = std::numbers::pi_v<float> / 180.f;
// Because y grows downwards, angles turn clockwise on screen: 0 is right, 90 is down and -90 is
// up.
Vector2 polar(Vector2 c, float r, float deg) { return {c.x + r * std::cos(deg * degToRad), c.y + r * std::sin(deg * degToRad)}; }
}  // namespace

Color hex(std::uint32_t rgb, float alpha) {
    // Shifts bind tighter than &, so each term is moved first and then cut to a byte: 0x2b3a67
    // gives 43, 58, 103.
    return Color::rgb(static_cast<int>(rgb >> 16 & 255), static_cast<int>(rgb >> 8 & 255), static_cast<int>(rgb & 255)).withAlpha(alpha);
}

Color shade(Color c, float amount) {
    // Covers that fraction of the distance to white: a channel of 0.2 with amount 0.25 becomes
    // 0.4. Alpha is kept.
    if (amount >= 0) return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
    float k = 1 + amount;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Bounds bounds(const Path& path) {
    // Starts inside out so the first point sets all four sides; a path without points returns
    // these values unchanged.
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& c : path.contours)
        for (const auto& pt : c) {
            b.x0 = std::min(b.x0, pt.x);
            b.y0 = std::min(b.y0, pt.y);
            b.x1 = std::max(b.x1, pt.x);
            b.y1 = std::max(b.y1, pt.y);
        }
    return b;
}

void bevelled(Painter& p, const Path& shape, Color base, const Bevel& bevel) {
    bevelled(p, shape, base, shade(base, -0.45f), bevel);
}

void bevelled(Painter& p, const Path& shape, Color base, Color outline, const Bevel& bevel) {
    Bounds b = bounds(shape);
    CoverageMask body = p.mask(shape);
    p.fillMask(body, Paint::vertical(b.y0, shade(base, 0.25f), b.y1, shade(base, -0.18f)), bevel.opacity);
    int band = static_cast<int>(std::lround(bevel.band));
    if (band > 0) {
        CoverageMask top = body;
        // Subtracting a copy moved down leaves a strip along the upper edges, whatever the shape;
        // the copy moved up below does the same for the lower edges.
        top.subtract(body.shifted(0, band));
        p.fillMask(top, Paint::solid(Color::white()), bevel.light * bevel.opacity);
        CoverageMask bottom = body;
        bottom.subtract(body.shifted(0, -band));
        p.fillMask(bottom, Paint::solid(Color::black()), bevel.dark * bevel.opacity);
    }
    if (bevel.gloss > 0) {
        float w = b.x1 - b.x0, h = b.y1 - b.y0;
        CoverageMask gloss = p.mask(Path::ellipse({b.x0 + w * 0.42f, b.y0 + h * 0.24f}, w * 0.34f, h * 0.14f));
        // Blurring comes before clipping, since a later blur would spread the gloss past the
        // shape's edge.
        gloss.blur(2).intersect(body);
        p.fillMask(gloss, Paint::solid(Color::white()), bevel.gloss * bevel.opacity);
    }
    // The floor of 0.8 keeps the outline strong on translucent shapes.
    if (bevel.outline > 0) p.stroke(shape, bevel.outline, Paint::solid(outline), std::max(bevel.opacity, 0.8f));
}

void sphere(Painter& p, Vector2 c, float r, Color base) {
    p.fillCircle(c, r, Paint::radial({c.x - r * 0.35f, c.y - r * 0.4f}, r * 1.5f, shade(base, 0.55f), shade(base, -0.5f)));
    // The rim is 8% of the radius, but the 1.5 pixel minimum takes over below a radius of about
    // 19.
    p.ring(c, r - std::max(1.5f, r * 0.08f), r, Paint::solid(shade(base, -0.55f)), 0.8f);
    CoverageMask spot = p.mask(Path::ellipse({c.x - r * 0.33f, c.y - r * 0.42f}, r * 0.32f, r * 0.2f));
    spot.blur(std::max(1, static_cast<int>(r * 0.06f)));
    p.fillMask(spot, Paint::solid(Color::white()), 0.85f);
}

Path::Contour bolt(Vector2 a, Vector2 b, int kinks, float amplitude) {
    Path::Contour out{a};
    Vector2 d = b - a;
    Vector2 n = Vector2{-d.y, d.x}.normalized();
    for (int k = 1; k <= kinks; ++k) {
        float t = static_cast<float>(k) / (kinks + 1);
        // Bends alternate sides, and the remainder varies their reach without random numbers, so
        // equal input gives an equal bolt. Amplitude 10 gives -8.5, 10 and -7 for the first three.
        float side = (k % 2 == 0 ? 1.f : -1.f) * amplitude * (0.7f + 0.3f * ((k * 7) % 3) / 2.f);
        out.push_back(a + d * t + n * side);
    }
    out.push_back(b);
    return out;
}

Path boltGlyph(Vector2 c, float s) {
    auto P = [&](float x, float y) { return Vector2{c.x + x * s, c.y + y * s}; };
    return Path::roundedPolygon({P(0.12f, -0.5f), P(-0.28f, 0.06f), P(-0.02f, 0.06f), P(-0.14f, 0.5f), P(0.3f, -0.1f),
                                 P(0.04f, -0.1f), P(0.2f, -0.5f)},
                                s * 0.03f);
}

Path star5(Vector2 c, float r) { return Path::roundedPolygon(Path::star(c, 5, r, r * 0.45f, -90).contours[0], r * 0.08f); }

Path heart(Vector2 c, float s) {
    Path::Contour pts;
    for (int k = 0; k < 96; ++k) {
        float t = 2 * std::numbers::pi_v<float> * k / 96;
        float x = 16 * std::pow(std::sin(t), 3.f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve spans -16 to 16 across, so dividing by 34 makes it about 0.94 s wide. Its y
        // grows upwards and is therefore subtracted.
        pts.push_back({c.x + x * s / 34.f, c.y - y * s / 34.f - s * 0.04f});
    }
    return Path(std::move(pts));
}

Path plus(Vector2 c, float arm, float t) {
    float h = t * 0.5f;
    return Path::roundedPolygon({{c.x - h, c.y - arm}, {c.x + h, c.y - arm}, {c.x + h, c.y - h}, {c.x + arm, c.y - h},
                                 {c.x + arm, c.y + h}, {c.x + h, c.y + h}, {c.x + h, c.y + arm}, {c.x - h, c.y + arm},
                                 {c.x - h, c.y + h}, {c.x - arm, c.y + h}, {c.x - arm, c.y - h}, {c.x - h, c.y - h}},
                                t * 0.2f);
}

Path arrowUp(Vector2 c, float w, float h) {
    // shaft is half the shaft's width, which is therefore 0.4 w in full.
    float top = c.y - h * 0.5f, bottom = c.y + h * 0.5f, neck = c.y - h * 0.02f, shaft = w * 0.2f;
    return Path::roundedPolygon({{c.x, top}, {c.x + w * 0.5f, neck}, {c.x + shaft, neck}, {c.x + shaft, bottom},
                                 {c.x - shaft, bottom}, {c.x - shaft, neck}, {c.x - w * 0.5f, neck}},
                                w * 0.05f);
}

Path gear(Vector2 c, float r, int teeth) {
    Path::Contour pts;
    const float inner = r * 0.78f;
    for (int k = 0; k < teeth; ++k) {
        float a = 360.f * k / teeth;
        float step = 360.f / teeth;
        // Each tooth starts in the middle of the gap before it. With 8 teeth the step is 45
        // degrees, so the tip spans 8.1 degrees either side of a and the base 12.6.
        pts.push_back(polar(c, inner, a - step * 0.5f));
        pts.push_back(polar(c, inner, a - step * 0.28f));
        pts.push_back(polar(c, r, a - step * 0.18f));
        pts.push_back(polar(c, r, a + step * 0.18f));
        pts.push_back(polar(c, inner, a + step * 0.28f));
    }
    Path g = Path::roundedPolygon(pts, r * 0.04f);
    g.add(Path::circle(c, r * 0.34f));
    // Under the even-odd rule the inner circle is a hole, whichever way the contours wind.
    g.evenOdd = true;
    return g;
}

void snowflake(Painter& p, Vector2 c, float r, float thickness, Color colour) {
    // The strokes are merged into one mask and filled once, so a translucent colour does not build
    // up where they cross.
    CoverageMask m(p.width(), p.height());
    for (int k = 0; k < 6; ++k) {
        float a = -90.f + 60.f * k;
        Vector2 tip = polar(c, r, a);
        m.unite(CoverageMask::line(p.width(), p.height(), c, tip, thickness));
        Vector2 mid = polar(c, r * 0.55f, a);
        m.unite(CoverageMask::line(p.width(), p.height(), mid, polar(mid, r * 0.3f, a - 45), thickness * 0.8f));
        m.unite(CoverageMask::line(p.width(), p.height(), mid, polar(mid, r * 0.3f, a + 45), thickness * 0.8f));
    }
    p.fillMask(m, Paint::solid(colour));
}

}  // namespace ArtStyle
