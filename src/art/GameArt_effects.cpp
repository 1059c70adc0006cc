/*
 * Queues one paint job per effect sprite: an output path paired with a closure that makes a fresh
 * image, paints on it and returns it. No pixels are touched while the list is built; painting
 * happens when a job is run. The shape helpers scale with the painter's size, so one helper can
 * serve several sprites, while the inline drawings use fixed coordinates that must agree with the
 * width and height passed beside them. Layers go down back to front, so call order decides what
 * stays visible.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "art/ArtJob.h"
#include "art/ArtPaths.h"
#include "art/ArtStyle.h"
#include "art/GameArt.h"

using namespace ArtStyle;

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Degrees, with y growing downwards: 0 points right, 90 points down, and rising angles turn
// clockwise.
Vector2 polar(Vector2 c, float r, float deg) { return {c.x + r * std::cos(deg * pi / 180), c.y + r * std::sin(deg * pi / 180)}; }

using Drawing = std::function<void(Painter&)>;

void burst(Painter& p, Color colour) {
    Vector2 c = p.centre();
    // The radii below are fractions of half the width: a 96 px image gives r = 48 and a halo of
    // 43.2, which leaves 4.8 px clear at the sides.
    float r = p.width() * 0.5f;
    p.fill(Path::circle(c, r * 0.9f), Paint::radial(c, r * 0.9f, colour.withAlpha(0.55f), colour.withAlpha(0)));
    p.fill(Path::star(c, 8, r * 0.92f, r * 0.22f, -90), Paint::radial(c, r * 0.92f, Color::white(), colour.withAlpha(0.2f)));
    p.ring(c, r * 0.55f, r * 0.66f, Paint::solid(colour), 0.8f);
    p.fillCircle(c, r * 0.2f, Paint::solid(Color::white()));
}

void explosion(Painter& p, int spikes) {
    Vector2 c = p.centre();
    float r = p.width() * 0.5f;
    p.fill(Path::circle(c, r * 0.98f), Paint::radial(c, r * 0.98f, hex(0xFF6F00, 0.6f), hex(0xFF3D00, 0)));
    CoverageMask fire = p.mask(Path::roundedPolygon(Path::star(c, spikes, r * 0.86f, r * 0.52f, -90).contours[0], r * 0.06f));
    // The added 1 keeps the blur from truncating to zero on small images: r = 64 gives 1 + 1 = 2,
    // r = 128 gives 3 + 1 = 4.
    fire.blur(static_cast<int>(r * 0.03f) + 1);
    p.fillMask(fire, Paint::radial(c, r * 0.86f, hex(0xFFEB3B), hex(0xF4511E)));
    // Starting at -70 instead of -90 turns the inner star by 20 degrees. With 9 spikes, 40 degrees
    // apart, its points fall midway between the outer ones.
    p.fill(Path::roundedPolygon(Path::star(c, spikes, r * 0.56f, r * 0.36f, -70).contours[0], r * 0.05f),
           Paint::radial(c, r * 0.56f, hex(0xFFFFFF), hex(0xFFCA28)));
    for (int k = 0; k < spikes; ++k) {
        Vector2 at = polar(c, r * 0.8f, 360.f * k / spikes + 17);
        p.fillCircle(at, r * 0.07f, Paint::solid(hex(0x6D4C41)), 0.7f);
    }
}

void saw(Painter& p) {
    Vector2 c = p.centre();
    float r = p.width() * 0.46f;
    Path::Contour teeth;
    const int n = 16;
    // A tooth is a root point followed by a tip 70% of the way to the next root. For k = 1 the
    // root is at 22.5 degrees, the tip at 38.25 and the next root at 45, so the long rise and
    // short drop make the teeth lean.
    for (int k = 0; k < n; ++k) {
        float a = 360.f * k / n;
        teeth.push_back(polar(c, r * 0.78f, a));
        teeth.push_back(polar(c, r, a + 360.f / n * 0.7f));
    }
    Path blade(teeth);
    blade.add(Path::circle(c, r * 0.14f));
    // Even-odd filling turns the inner circle into a hole whichever way the contours wind. Set it
    // before the glow, fill and stroke, which all reuse this path.
    blade.evenOdd = true;
    p.glow(blade, hex(0xFF5252, 0.6f), 4, 2);
    p.fill(blade, Paint::radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.5f, hex(0xFFFFFF), hex(0x78909C)));
    p.stroke(blade, 2, Paint::solid(hex(0x37474F)));
    p.ring(c, r * 0.3f, r * 0.4f, Paint::solid(hex(0xE53935)));
}

void beam(Painter& p, bool horizontal, Color colour) {
    float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    float thick = horizontal ? h : w;
    // The corner radius is half the bar's thickness, which gives fully round ends: h = 48 makes a
    // bar 28.8 thick with a radius of 14.4. The white core below follows the same ratio.
    Path body = horizontal ? Path::roundedRect(2, h * 0.2f, w - 4, h * 0.6f, h * 0.3f) : Path::roundedRect(w * 0.2f, 2, w * 0.6f, h - 4, w * 0.3f);
    p.glow(body, colour.withAlpha(0.8f), static_cast<int>(thick * 0.12f), thick * 0.05f);
    Path core = horizontal ? Path::roundedRect(4, h * 0.4f, w - 8, h * 0.2f, h * 0.1f) : Path::roundedRect(w * 0.4f, 4, w * 0.2f, h - 8, w * 0.1f);
    CoverageMask m = p.mask(core);
    m.blur(1);
    p.fillMask(m, Paint::solid(Color::white()));
}

}  // namespace

void GameArt::effects(std::vector<ArtJob>& jobs) {
    // The job's closure owns copies of the size and the drawing, so it can run after this function
    // has returned. The reference to jobs stays in put itself and is not carried into the closure.
    // Drawings passed in must likewise capture by value, as the loops below do with k.
    auto put = [&jobs](const std::string& name, int w, int h, Drawing draw) {
        jobs.push_back({ArtPaths::effect(name), [w, h, draw = std::move(draw)] {
                            PixelImage img(w, h);
                            Painter p(img);
                            draw(p);
                            return img;
                        }});
    };
    put("Hit", 96, 96, [](Painter& p) { burst(p, hex(0xFFF59D)); });
    put("HitBlue", 96, 96, [](Painter& p) { burst(p, hex(0x40C4FF)); });
    put("HitRed", 96, 96, [](Painter& p) { burst(p, hex(0xFF5252)); });
    // Shards are neutral so the game tints them like the brick that broke.
    static const std::vector<std::vector<Vector2>> shards = {{{4, 10}, {30, 4}, {36, 22}, {14, 36}},
                                                            {{6, 4}, {36, 14}, {20, 36}},
                                                            {{2, 18}, {18, 2}, {38, 12}, {30, 34}, {10, 32}},
                                                            {{10, 2}, {34, 8}, {28, 38}, {4, 28}}};
    // The outlines are static, so the closures can read them later without capturing them. The
    // bound of 4 must match the number of outlines, because shards[k] is not range checked.
    for (int k = 0; k < 4; ++k)
        put("Shard" + std::to_string(k), 40, 40, [k](Painter& p) {
            bevelled(p, Path::roundedPolygon(shards[k], 2), hex(0xEEEEF2), hex(0x6E6E7C), {2, 3, 0.6f, 0.25f, 0, 1});
        });
    put("Lightning", 64, 256, [](Painter& p) {
        auto b = bolt({32, 4}, {32, 252}, 9, 14);
        // This mask is built by hand, so its 64 by 256 must repeat the size given to put. It
        // strokes the same points as the two lines below, keeping halo and core aligned.
        CoverageMask halo = CoverageMask::stroke(64, 256, Path(b), 14, false);
        halo.blur(5);
        p.fillMask(halo, Paint::solid(hex(0x82B1FF)));
        p.polyline(b, 6, Paint::solid(hex(0xE3F2FD)));
        p.polyline(b, 2.5f, Paint::solid(Color::white()));
    });
    put("LineHorizontal", 256, 48, [](Painter& p) { beam(p, true, hex(0x40C4FF)); });
    put("LineVertical", 48, 256, [](Painter& p) { beam(p, false, hex(0xB388FF)); });
    put("Saw", 128, 128, saw);
    put("Cross", 256, 256, [](Painter& p) {
        Path cross = plus({128, 128}, 124, 54);
        p.glow(cross, hex(0xFF9100, 0.8f), 10, 4);
        p.fill(plus({128, 128}, 118, 26), Paint::radial({128, 128}, 118, hex(0xFFFFFF), hex(0xFFD180, 0.6f)));
    });
    put("SquareBurst", 256, 256, [](Painter& p) {
        Path sq = Path::roundedRect(14, 14, 228, 228, 20);
        p.fill(sq, Paint::radial({128, 128}, 160, hex(0xFF1744, 0.05f), hex(0xFF1744, 0.5f)));
        // The reversed inner square winds against the outer one and cancels it in the middle,
        // leaving a frame 16 px wide (30 - 14). The glow therefore follows the border instead of
        // the whole square.
        p.glow(Path::roundedRect(14, 14, 228, 228, 20).add(Path::roundedRect(30, 30, 196, 196, 12).reversed()), hex(0xFF8A80, 0.9f), 5);
        p.stroke(sq, 5, Paint::solid(Color::white()), 0.9f);
    });
    put("ExplosionSmall", 128, 128, [](Painter& p) { explosion(p, 9); });
    put("ExplosionLarge", 256, 256, [](Painter& p) { explosion(p, 13); });
    put("Coin", 64, 64, [](Painter& p) {
        p.fillCircle({32, 32}, 29, Paint::vertical(3, hex(0xFFE57F), 61, hex(0xE6A100)));
        p.ring({32, 32}, 22, 29, Paint::solid(hex(0xFFC400)));
        p.ring({32, 32}, 28, 30, Paint::solid(hex(0x9E6A00)));
        p.fill(star5({32, 33}, 14), Paint::solid(hex(0xFFF8E1)));
        p.stroke(star5({32, 33}, 14), 2, Paint::solid(hex(0xB07C00)), 0.7f);
    });
    put("Gear", 64, 64, [](Painter& p) {
        Path g = gear({32, 32}, 29, 9);
        bevelled(p, g, hex(0x90A4AE), hex(0x37474F), {3, 4, 0.6f, 0.3f, 0.2f, 1});
    });
    static constexpr std::uint32_t confetti[4] = {0xFF4081, 0xFFEB3B, 0x00E5FF, 0x76FF03};
    for (int k = 0; k < 4; ++k)
        put("Confetti" + std::to_string(k), 24, 24, [k](Painter& p) {
            Color c = hex(confetti[k]);
            // Even pieces are paper strips, odd ones discs. The angle grows with k, so strip 0
            // lies flat and strip 2 is turned by 50 degrees about the image centre.
            if (k % 2 == 0)
                p.fill(Path::roundedRect(3, 7, 18, 10, 2).rotated({12, 12}, 25.f * k), Paint::vertical(7, shade(c, 0.3f), 17, c));
            else
                p.fill(Path::circle({12, 12}, 8), Paint::vertical(4, shade(c, 0.3f), 20, c));
        });
    put("Star", 128, 128, [](Painter& p) {
        Path s = star5({64, 68}, 58);
        p.glow(s, hex(0xFFD740, 0.7f), 5, 2);
        bevelled(p, s, hex(0xFFC400), hex(0xA86B00), {4, 7, 0.6f, 0.25f, 0.35f, 1});
    });
    put("Heart", 96, 96, [](Painter& p) { bevelled(p, heart({48, 50}, 84), hex(0xFF1744), hex(0x8E0020), {3, 6, 0.5f, 0.3f, 0.3f, 1}); });
    put("Blood", 48, 48, [](Painter& p) {
        Path drop = Path::roundedPolygon({{24, 3}, {38, 26}, {36, 38}, {24, 45}, {12, 38}, {10, 26}}, 9);
        bevelled(p, drop, hex(0xD50000), hex(0x6A0000), {2, 3, 0.5f, 0.3f, 0.3f, 1});
    });
    {
        // The hurt flash: a soft edge vignette, white so the board tints it, sliced so its edge
        // keeps its pixels at any size (drawn over the whole board).
        constexpr int side = 256;
        // Serves as both the fade distance and the slice border, so the two stay equal. Twice 110
        // leaves 36 of the 256 px as the stretchable middle.
        constexpr float edge = 110;
        ArtJob vignette{ArtPaths::effect("DamageVignette"), [] {
                            PixelImage img(side, side);
                            for (int y = 0; y < side; ++y)
                                for (int x = 0; x < side; ++x) {
                                    const float d = static_cast<float>(std::min({x, y, side - 1 - x, side - 1 - y}));
                                    // Falls from 1 on the outermost pixels to 0 at 110 px inwards,
                                    // and the clamp keeps the middle clear. Squaring it softens
                                    // the inner end: at d = 55, t is 0.5 and alpha is 57, against
                                    // about 230 at the rim.
                                    const float t = std::max(0.f, 1 - d / edge);
                                    const auto a = static_cast<std::uint32_t>(std::lround(255 * 0.9f * t * t));
                                    // Alpha is the low byte. The colour stays white even where
                                    // alpha is 0, so scaling the image cannot blend in a dark
                                    // fringe.
                                    img.at(x, y) = 0xFFFFFF00u | a;
                                }
                            return img;
                        }};
        vignette.border = edge;
        jobs.push_back(std::move(vignette));
    }
    put("FreezeCrystal", 128, 128, [](Painter& p) {
        Path hexagon = Path::regular({64, 64}, 6, 58, -90);
        p.glow(hexagon, hex(0x80D8FF, 0.7f), 5);
        bevelled(p, hexagon, hex(0x81D4FA, 0.85f), hex(0x0277BD), {3, 6, 0.6f, 0.25f, 0.3f, 0.9f});
        snowflake(p, {64, 64}, 42, 6, Color::white());
    });
    put("FrostOverlay", 256, 256, [](Painter& p) {
        // Frosted edges, clear middle; drawn stretched over the board while it is frozen.
        CoverageMask inner = p.mask(Path::roundedRect(28, 28, 200, 200, 40));
        inner.blur(14);
        CoverageMask edge(256, 256);
        std::fill(edge.values.begin(), edge.values.end(), 1.f);
        // Full coverage minus the blurred inner box: the rim keeps 1, the middle drops to 0, and
        // the blur becomes the soft transition between them. Without the fill above there would be
        // nothing to subtract from.
        edge.subtract(inner);
        p.fillMask(edge, Paint::solid(hex(0xB3E5FC)), 0.75f);
        for (Vector2 c : {Vector2{24, 24}, Vector2{232, 24}, Vector2{24, 232}, Vector2{232, 232}}) snowflake(p, c, 18, 3, Color::white());
    });
    put("PushArrow", 128, 128, [](Painter& p) {
        for (int k = 0; k < 2; ++k) {
            // The second chevron is the first moved down by 44 px. On the centre line they cover
            // 10 to 34 and 54 to 78, so a 20 px gap keeps them apart.
            Path chevron = Path::roundedPolygon({{64, 10.f + 44 * k}, {120, 62.f + 44 * k}, {96, 62.f + 44 * k}, {64, 34.f + 44 * k},
                                                 {32, 62.f + 44 * k}, {8, 62.f + 44 * k}},
                                                5);
            bevelled(p, chevron, hex(0xB388FF), hex(0x4A148C), {3, 4, 0.6f, 0.3f, 0, 1 - 0.3f * k});
        }
    });
    put("HealCross", 128, 128, [](Painter& p) {
        Path cross = plus({64, 64}, 56, 40);
        p.glow(cross, hex(0x69F0AE, 0.8f), 5, 2);
        bevelled(p, cross, hex(0x00E676), hex(0x00602A), {4, 6, 0.6f, 0.3f, 0.3f, 1});
    });
    put("Rocket", 48, 96, [](Painter& p) {
        // The flame starts at y = 72, where the body ends, and is painted first so that the body
        // covers its blurred upper edge.
        CoverageMask flame = p.mask(Path::polygon({{16, 72}, {32, 72}, {24, 95}}));
        flame.blur(2);
        p.fillMask(flame, Paint::vertical(72, hex(0xFFEB3B), 95, hex(0xFF3D00, 0)));
        for (float dir : {-1.f, 1.f})
            bevelled(p, Path::roundedPolygon({{24 + dir * 8, 48}, {24 + dir * 22, 74}, {24 + dir * 8, 70}}, 2), hex(0xE53935), hex(0x7F0000),
                     {2, 2, 0.5f, 0.2f, 0, 1});
        Path body = Path::roundedPolygon({{24, 4}, {34, 22}, {34, 72}, {14, 72}, {14, 22}}, 5);
        bevelled(p, body, hex(0xECEFF1), hex(0x455A64), {2.5f, 3, 0.6f, 0.3f, 0.2f, 1});
        p.fillCircle({24, 34}, 5, Paint::solid(hex(0x29B6F6)));
        // Painted last, over the body. At y = 17 the body's edge lies at x = 24 + 10 * 13 / 18,
        // about 31.2, so the nose's corner at 31 stays just inside it.
        p.fill(Path::polygon({{24, 4}, {31, 17}, {17, 17}}), Paint::solid(hex(0xE53935)));
    });
    put("Bomb", 96, 96, [](Painter& p) {
        sphere(p, {46, 54}, 36, hex(0x33384A));
        // The neck ends at y = 26, below the ball's surface at x = 64 (about 22.8), so it overlaps
        // the ball and shows no gap.
        p.fillRoundedBox(56, 12, 16, 14, 3, Paint::vertical(12, hex(0x9EA3B5), 26, hex(0x5B6072)));
        p.polyline({{64, 14}, {72, 6}, {80, 8}}, 3, Paint::solid(hex(0xC9A36A)));
        p.glow(Path::circle({82, 8}, 4), hex(0xFFD54F, 0.9f), 3, 2);
        p.fillStar({82, 8}, 6, 7, 2.5f, -90, Paint::solid(hex(0xFFF59D)));
    });
    put("AimDot", 24, 24, [](Painter& p) {
        p.glow(Path::circle({12, 12}, 6), hex(0xFFFFFF, 0.6f), 3);
        p.fillCircle({12, 12}, 6, Paint::solid(Color::white()));
    });
    put("AimSegment", 16, 64, [](Painter& p) { p.fillRoundedBox(3, 2, 10, 60, 5, Paint::vertical(2, hex(0xFFFFFF), 62, hex(0xFFFFFF, 0.55f))); });
    put("BallCountBadge", 96, 48, [](Painter& p) {
        // A radius of 21, half the height of 42, makes both ends semicircles.
        Path pill = Path::roundedRect(3, 3, 90, 42, 21);
        p.fill(pill, Paint::vertical(3, hex(0x2A3152, 0.92f), 45, hex(0x12162A, 0.92f)));
        p.stroke(pill, 3, Paint::solid(hex(0x8C9EFF)), 0.9f);
    });
    put("Glow", 64, 64, [](Painter& p) { p.fillCircle({32, 32}, 31, Paint::radial({32, 32}, 31, hex(0xFFFFFF), hex(0xFFFFFF, 0))); });
    put("Spark", 32, 32, [](Painter& p) {
        CoverageMask m = p.mask(Path::star({16, 16}, 4, 15, 3, -90));
        m.blur(1);
        p.fillMask(m, Paint::solid(Color::white()));
    });
}
