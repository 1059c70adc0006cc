#pragma once
#include <cstdint>

#include "art/Painter.h"

/// The shared look of the game's pictures: saturated fills with a lighter top bevel, a darker
/// bottom edge, a soft gloss and a darker outline. Free functions; no state.
namespace ArtStyle {

/// 0xRRGGBB to a colour.
Color hex(std::uint32_t rgb, float alpha = 1);
/// Towards white (amount > 0) or black (amount < 0), 0..1.
Color shade(Color c, float amount);

struct Bounds {
    float x0, y0, x1, y1;
    Vector2 centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
};
Bounds bounds(const Path& path);

struct Bevel {
    float outline = 4;      ///< outline width in pixels (0 = none)
    float band = 6;         ///< depth of the top highlight and bottom shade in pixels
    float light = 0.55f;    ///< top highlight opacity
    float dark = 0.30f;     ///< bottom shade opacity
    float gloss = 0.22f;    ///< soft oval gloss opacity near the top
    float opacity = 1;      ///< whole-shape opacity (translucent bricks)
};

/// The arcade bevelled shape in `base` colour.
void bevelled(Painter& p, const Path& shape, Color base, const Bevel& bevel = {});
/// Same, with an explicit outline colour.
void bevelled(Painter& p, const Path& shape, Color base, Color outline, const Bevel& bevel);

/// A ball: radial shading, rim and specular spot. `r` in pixels.
void sphere(Painter& p, Vector2 c, float r, Color base);

/// A lightning zigzag from a to b with `kinks` bends, `amplitude` px to the side.
Path::Contour bolt(Vector2 a, Vector2 b, int kinks, float amplitude);
/// A filled lightning-bolt glyph fitting a box of size s centred at c.
Path boltGlyph(Vector2 c, float s);
/// Five-pointed star with rounded tips.
Path star5(Vector2 c, float r);
/// Heart fitting a box of size s.
Path heart(Vector2 c, float s);
/// Plus sign of arm length `arm` and thickness `t`, rounded.
Path plus(Vector2 c, float arm, float t);
/// Arrow pointing up, total height h and width w.
Path arrowUp(Vector2 c, float w, float h);
/// Gear wheel with `teeth` teeth (hole cut out).
Path gear(Vector2 c, float r, int teeth);
/// Snowflake strokes drawn directly (six arms with side twigs).
void snowflake(Painter& p, Vector2 c, float r, float thickness, Color colour);

}  // namespace ArtStyle
