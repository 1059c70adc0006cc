/*
 * Paints a ball from its shadow up to its symbol, and supplies the colour and text label that go
 * with a type number. The draw function lays down shadow, glow and shaded sphere first, then adds
 * the symbol chosen by type, so the order of its calls is the stacking order. The helpers scale
 * their offsets and sizes by the radius, which lets the same code serve a small sprite and a
 * larger skill picture.
 */
#include "art/BallArt.h"

#include <string>

#include "art/ArtStyle.h"
#include "art/TextRasteriser.h"

using namespace ArtStyle;

namespace BallArt {

// Types 0 and anything outside 1..16 share the pale default, so an unknown number still gets a
// usable colour.
Color colour(int type) {
    switch (type) {
        case 1: return hex(0xFF9800);
        case 2: return hex(0xF4436C);
        case 3: case 4: case 5: return hex(0x2196F3);
        case 6: case 7: case 8: return hex(0x9C27B0);
        case 9: return hex(0xE53935);
        case 10: return hex(0xD81B60);
        case 11: case 12: case 13: return hex(0xFFB300);
        case 14: case 15: case 16: return hex(0xB71C1C);
        default: return hex(0xF2F4F8);
    }
}

const char* skillLabel(int skill) {
    static constexpr const char* labels[17] = {"", "", "", "3", "5", "7", "3", "5", "7", "", "", "3x3", "5x5", "7x7", "3x3", "5x5", "7x7"};
    // The bound repeats the array size, so the two must change together when a skill is added.
    return skill >= 0 && skill < 17 ? labels[skill] : "";
}

namespace {

// Reach 1..3 as small pips along one axis.
void pips(Painter& p, Vector2 c, float r, int count, bool horizontal) {
    for (int k = 0; k < count; ++k) {
        // Subtracting half of count - 1 centres the row: three pips sit at -0.28r, 0 and 0.28r,
        // two at -0.14r and 0.14r.
        float off = (k - (count - 1) * 0.5f) * r * 0.28f;
        Vector2 at = horizontal ? Vector2{c.x + off, c.y + r * 0.52f} : Vector2{c.x + r * 0.52f, c.y + off};
        p.fillCircle(at, r * 0.1f, Paint::solid(Color::white()));
    }
}

void sawBand(Painter& p, Vector2 c, float r, bool horizontal) {
    Path::Contour band;
    const int teeth = 5;
    float len = r * 1.5f, h = r * 0.18f, tooth = r * 0.16f;
    // Upper edge with teeth left to right, then the lower edge back.
    for (int k = 0; k <= teeth * 2; ++k) {
        float x = -len / 2 + len * k / (teeth * 2);
        band.push_back({x, -h - (k % 2 == 1 ? tooth : 0)});
    }
    // Walking back from right to left keeps the outline one loop that does not cross itself.
    for (int k = teeth * 2; k >= 0; --k) {
        float x = -len / 2 + len * k / (teeth * 2);
        band.push_back({x, h + (k % 2 == 1 ? tooth : 0)});
    }
    // Swapping x and y turns the same band upright before it is moved to the centre.
    for (auto& pt : band) pt = horizontal ? Vector2{c.x + pt.x, c.y + pt.y} : Vector2{c.x + pt.y, c.y + pt.x};
    Path shape(band);
    p.fill(shape, Paint::solid(hex(0xECEFF1)));
    p.stroke(shape, std::max(1.f, r * 0.05f), Paint::solid(hex(0x37474F)), 0.8f);
}

}  // namespace

void draw(Painter& p, int type, Vector2 c, float r, const TextRasteriser& fonts) {
    Color base = colour(type);
    p.shadow(Path::circle(c, r), 0, static_cast<int>(r * 0.08f) + 1, static_cast<int>(r * 0.08f) + 1, hex(0x000000, 0.45f));
    if (type != 0) p.glow(Path::circle(c, r), base.withAlpha(0.45f), static_cast<int>(r * 0.12f) + 1, r * 0.04f);
    sphere(p, c, r, base);
    const Color white = Color::white();
    const Color ink = shade(base, -0.6f);
    switch (type) {
        case 1: case 2: {
            int size = static_cast<int>(r * 0.95f);
            // When text reports failure, pips stand in for the label: two for type 1, three for
            // type 2. Raising the centre by 0.5r cancels the 0.52r drop inside pips.
            if (!p.text(fonts, type == 1 ? "x2" : "x3", {c.x, c.y + r * 0.04f}, size, white, r * 0.08f + 1, ink))
                pips(p, {c.x, c.y - r * 0.5f}, r, type + 1, true);
            break;
        }
        case 3: case 4: case 5: {
            // The same bolt is drawn twice, and the wider dark pass leaves a rim of 0.035r on each
            // side of the bright one.
            p.polyline(bolt({c.x - r * 0.7f, c.y - r * 0.05f}, {c.x + r * 0.7f, c.y - r * 0.05f}, 4, r * 0.2f), r * 0.17f, Paint::solid(ink));
            p.polyline(bolt({c.x - r * 0.7f, c.y - r * 0.05f}, {c.x + r * 0.7f, c.y - r * 0.05f}, 4, r * 0.2f), r * 0.1f,
                       Paint::solid(hex(0xFFF59D)));
            pips(p, c, r, type - 2, true);
            break;
        }
        case 6: case 7: case 8: {
            auto b = bolt({c.x - r * 0.05f, c.y - r * 0.7f}, {c.x - r * 0.05f, c.y + r * 0.7f}, 4, r * 0.2f);
            p.polyline(b, r * 0.17f, Paint::solid(ink));
            p.polyline(b, r * 0.1f, Paint::solid(hex(0xFFF59D)));
            pips(p, c, r, type - 5, false);
            break;
        }
        case 9: sawBand(p, c, r, true); break;
        case 10: sawBand(p, c, r, false); break;
        case 11: case 12: case 13: {
            // The arm grows with the type: 0.38r, 0.51r, then 0.64r.
            float arm = r * (0.38f + 0.13f * (type - 11));
            Path cross = plus(c, arm, r * 0.3f);
            p.fill(cross, Paint::solid(white));
            p.stroke(cross, std::max(1.f, r * 0.07f), Paint::solid(ink), 0.9f);
            break;
        }
        case 14: case 15: case 16: {
            int rings = type - 13;
            for (int k = 0; k < rings; ++k) {
                // Half the side of each nested square: 0.18r, 0.35r and 0.52r for k = 0, 1, 2.
                float h = r * (0.18f + 0.17f * k);
                p.stroke(Path::roundedRect(c.x - h, c.y - h, 2 * h, 2 * h, h * 0.2f), std::max(1.5f, r * 0.09f), Paint::solid(white));
            }
            p.fillCircle(c, r * 0.08f, Paint::solid(white));
            break;
        }
        default: break;
    }
}

}  // namespace BallArt
