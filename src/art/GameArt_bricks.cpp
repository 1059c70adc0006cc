/*
 * Draws the brick pictures and the shield overlays, and queues each as a job that a worker runs
 * later. Shapes come from small path builders sharing one 120 pixel cell; most kinds then go
 * through the same bevel and add their own marks, while bosses use a canvas several cells wide.
 * Shields are separate transparent images on the same cell, so that an overlay lines up with its
 * brick. Layers are painted from back to front, so the order of calls inside a picture matters.
 */
#include <cmath>
#include <numbers>

#include "art/ArtJob.h"
#include "art/ArtPaths.h"
#include "art/ArtStyle.h"
#include "art/GameArt.h"

using namespace ArtStyle;

namespace {

constexpr int cell = 120;        // one board cell, 1.2 units at 100 px per unit
constexpr float margin = 5;      // the shape is 1.1 units, leaving a seam between bricks
constexpr float ppu = 100;

// Neutral greys the game tints by number.
const Color neutral = hex(0xEEEEF2);
// Neutral bricks are outlined in grey too, so the tint changes body and outline together.
const Color neutralOutline = hex(0x6E6E7C);
const Color ice = hex(0xD6F1FF);
const Color iceOutline = hex(0x4A90C0);

// At the default size this gives a square of 110 pixels from 5 to 115, with corners of radius 16.
Path squareShape(float size = cell) { return Path::roundedRect(margin, margin, size - 2 * margin, size - 2 * margin, 16); }

// Right angle at bottom-left, bottom-right, top-right, top-left for variants 0..3.
std::vector<Vector2> triangleCorners(int variant, float x0, float y0, float x1, float y1) {
    Vector2 tl{x0, y0}, tr{x1, y0}, br{x1, y1}, bl{x0, y1};
    // The order of the corners in each list matters beyond the shape: diagonalSide finds the right
    // angle by its index here. Any variant other than 0..2 falls to the last case.
    switch (variant) {
        case 0: return {tl, br, bl};
        case 1: return {tr, br, bl};
        case 2: return {tl, tr, br};
        default: return {tl, tr, bl};
    }
}

// The inset applies to all four sides, so a larger value shrinks the triangle's bounding box
// around the cell centre.
Path triangleShape(int variant, float inset = margin) {
    return Path::roundedPolygon(triangleCorners(variant, inset, inset, cell - inset, cell - inset), 12);
}

// The turn of 22.5 degrees puts flat edges at the top and sides. They lie 59 * cos(22.5), about
// 54.5 pixels, from the centre, close to the square's 55.
Path octagonShape() { return Path::roundedPolygon(Path::regular({60, 60}, 8, 59, 22.5f).contours[0], 8); }

// All brick jobs share one scale, so a larger canvas becomes a larger sprite in the world: 240
// pixels make 2.4 units.
void add(std::vector<ArtJob>& jobs, const std::string& path, std::function<PixelImage()> draw) {
    jobs.push_back({path, std::move(draw), ppu});
}

// The size sets only the canvas; the shape must already have been built to fit it.
PixelImage plain(const Path& shape, Color base = neutral, Color outline = neutralOutline, float size = cell) {
    PixelImage img(static_cast<int>(size), static_cast<int>(size));
    Painter p(img);
    bevelled(p, shape, base, outline, {});
    return img;
}

// Double chevrons at the left and right edges say "slides sideways". Dark under light, so they
// read on every tint the number gives the brick.
void slideHint(Painter& p, Color c) {
    for (float dir : {-1.f, 1.f})
        for (float step : {0.f, 9.f}) {
            // Chevrons land at x = 98 and 107 on the right and 22 and 13 on the left. Multiplying
            // by dir mirrors them so that both pairs point outwards.
            const float x = 60 + dir * (38 + step);
            Path::Contour chevron{{x - dir * 7, 46}, {x + dir * 5, 60}, {x - dir * 7, 74}};
            // The 8 pixel dark line under the 4 pixel light one leaves a 2 pixel border on each
            // side.
            p.polyline(chevron, 8, Paint::solid(hex(0x0D2A44)), 0.85f);
            p.polyline(chevron, 4, Paint::solid(c));
        }
}

// A broken circle with an arrow head says "spins".
void spinHint(Painter& p, Color c) {
    p.fill(Path::arcBand({60, 60}, 41, 45, -150, 60), Paint::solid(c), 0.9f);
    // The arrow head sits where the arc ends, at 60 degrees and radius 43, midway between 41 and
    // 45. That is about (81.5, 97.2).
    Vector2 tip{60 + 43 * std::cos(60 * std::numbers::pi_v<float> / 180), 60 + 43 * std::sin(60 * std::numbers::pi_v<float> / 180)};
    p.fill(Path::polygon({{tip.x + 7, tip.y - 8}, {tip.x - 9, tip.y + 4}, {tip.x + 6, tip.y + 9}}), Paint::solid(c));
}

PixelImage iceBrick(const Path& shape, bool spins, bool slides) {
    PixelImage img(cell, cell);
    Painter p(img);
    bevelled(p, shape, ice, iceOutline, {4, 6, 0.7f, 0.22f, 0.35f, 1});
    // Kept as a mask so that the frost can be clipped to whichever shape was passed in.
    CoverageMask body = p.mask(shape);
    // Frost: a few white crack lines and specks, kept inside the shape.
    CoverageMask frost(cell, cell);
    for (auto crack : {Path::Contour{{18, 30}, {30, 36}, {34, 50}, {46, 54}}, Path::Contour{{100, 24}, {88, 34}, {92, 46}},
                       Path::Contour{{22, 96}, {36, 86}, {48, 92}}, Path::Contour{{84, 100}, {90, 86}, {104, 80}}})
        frost.unite(CoverageMask::stroke(cell, cell, Path(crack), 2.2f, false));
    for (Vector2 s : {Vector2{28, 70}, Vector2{96, 62}, Vector2{66, 22}, Vector2{54, 100}, Vector2{80, 40}})
        frost.unite(p.mask(Path::star(s, 4, 5, 1.5f, -90)));
    // The marks are placed for a full cell, so the octagon needs this clip to lose what falls in
    // its cut corners.
    frost.intersect(body);
    p.fillMask(frost, Paint::solid(Color::white()), 0.9f);
    // The hints go over the frost, which would otherwise break up their outlines; a brick may
    // carry both.
    if (spins) spinHint(p, hex(0x2E7FB8));
    if (slides) slideHint(p, Color::white());
    return img;
}

PixelImage plastic() {
    PixelImage img(cell, cell);
    Painter p(img);
    Path shape = squareShape();
    bevelled(p, shape, neutral, neutralOutline, {4, 5, 0.6f, 0.2f, 0.0f, 0.72f});
    // Wrapped look: an inner film edge and a bright diagonal sheen.
    p.stroke(Path::roundedRect(16, 16, 88, 88, 12), 2.5f, Paint::solid(Color::white()), 0.7f);
    CoverageMask sheen = p.mask(Path::polygon({{20, 60}, {60, 20}, {76, 20}, {20, 76}}));
    // Blurring has to come before the intersection. The other way round, the softened sheen would
    // leak past the brick's edge.
    sheen.blur(2).intersect(p.mask(shape));
    p.fillMask(sheen, Paint::solid(Color::white()), 0.55f);
    for (Vector2 c : {Vector2{88, 30}, Vector2{94, 40}}) p.fillCircle(c, 3, Paint::solid(Color::white()), 0.8f);
    return img;
}

PixelImage tiles(int split) {
    PixelImage img(cell, cell);
    Painter p(img);
    Path shape = squareShape();
    bevelled(p, shape, neutral, neutralOutline, {});
    CoverageMask grooves(cell, cell);
    // The 110 is the brick's width without its margins. A split of 2 puts one groove at 60, and a
    // split of 3 puts two near 41.7 and 78.3.
    float step = 110.f / split;
    for (int k = 1; k < split; ++k) {
        float v = margin + step * k;
        grooves.unite(CoverageMask::line(cell, cell, {v, margin}, {v, cell - margin}, 3));
        grooves.unite(CoverageMask::line(cell, cell, {margin, v}, {cell - margin, v}, 3));
    }
    // Scaling the clip shape to 0.96 ends the grooves about 2 pixels inside the edge, so they do
    // not cut through the outline.
    grooves.intersect(p.mask(shape.scaled({60, 60}, 0.96f, 0.96f)));
    // Deep grooves and dark marks: they must tell these kinds from plain squares at a glance.
    const Color mark = hex(0x2E2E3C);
    // The light copy goes first, moved right and down, so the dark grooves cover most of it and
    // only a thin lit lip remains.
    p.fillMask(grooves.shifted(1, 2), Paint::solid(Color::white()), 0.5f);
    p.fillMask(grooves, Paint::solid(mark), 0.85f);
    if (split == 2) {
        // Tiles 1 sheds small triangles: one tucked in each corner.
        for (int v = 0; v < 4; ++v) {
            float x0 = v == 1 || v == 2 ? 86 : 14, y0 = v >= 2 ? 14 : 86;
            p.fill(Path::roundedPolygon(triangleCorners(v, x0 - 13, y0 - 13, x0 + 13, y0 + 13), 3), Paint::solid(mark), 0.85f);
        }
    } else {
        // Three dots run along the diagonal at 30, 60 and 90.
        for (int k = 0; k < 3; ++k) p.fillCircle({30.f + 30 * k, 30.f + 30 * k}, 6, Paint::solid(mark), 0.85f);
    }
    return img;
}

PixelImage bomb() {
    PixelImage img(cell, cell);
    Painter p(img);
    // The body sits below and left of the cell centre, leaving the upper right for the cap and
    // fuse.
    Vector2 c{58, 66};
    p.shadow(Path::circle(c, 44), 0, 3, 3, hex(0x000000, 0.5f));
    sphere(p, c, 44, hex(0x33384A));
    p.ring(c, 30, 35, Paint::solid(hex(0xE53935)), 0.9f);
    // Cap and fuse with a spark.
    p.fillRoundedBox(68, 18, 20, 16, 4, Paint::vertical(18, hex(0x9EA3B5), 34, hex(0x5B6072)));
    p.polyline({{80, 20}, {88, 10}, {98, 12}}, 4, Paint::solid(hex(0xC9A36A)));
    // The glow is laid under the star so that the spark keeps its sharp points.
    p.glow(Path::circle({100, 11}, 6), hex(0xFFD54F, 0.9f), 4, 2);
    p.fillStar({100, 11}, 6, 10, 3.5f, -90, Paint::solid(hex(0xFFF59D)));
    return img;
}

PixelImage bulletSquare() {
    PixelImage img(cell, cell);
    Painter p(img);
    // This brick brings its own green instead of the neutral grey used for tinted kinds.
    bevelled(p, squareShape(), hex(0x3DDC84), hex(0x1B7A45), {});
    p.ring({60, 60}, 30, 36, Paint::solid(Color::white()), 0.45f);
    p.fill(plus({98, 22}, 9, 5), Paint::solid(Color::white()));
    return img;
}

PixelImage bulletPickup() {
    PixelImage img(cell, cell);
    Painter p(img);
    Vector2 c{60, 60};
    p.glow(Path::circle(c, 34), hex(0x69F0AE, 0.7f), 6, 4);
    // The gradient runs from 22 to 98, exactly the top and bottom of a ring of radius 38 centred
    // at 60.
    p.ring(c, 30, 38, Paint::vertical(22, hex(0xB9F6CA), 98, hex(0x00A152)));
    // A thin dark ring straddles the outer edge of the bright one to give it an outline.
    p.ring(c, 37, 39, Paint::solid(hex(0x00642E)), 0.8f);
    sphere(p, c, 15, hex(0xF5F5F5));
    p.fill(plus({86, 34}, 8, 5), Paint::solid(Color::white()));
    return img;
}

PixelImage electric() {
    PixelImage img(cell, cell);
    Painter p(img);
    Vector2 c{60, 60};
    p.glow(Path::circle(c, 40), hex(0xB388FF, 0.75f), 7, 3);
    p.fillCircle(c, 42, Paint::radial(c, 42, hex(0x7C4DFF), hex(0x311B92)));
    p.ring(c, 39, 43, Paint::solid(hex(0xE1D5FF)), 0.9f);
    for (int k = 0; k < 4; ++k) {
        // The sparks point along the diagonals, 45, 135, 225 and 315 degrees, and run from radius
        // 18 to 40, staying within the disc of radius 42.
        float a = (45.f + 90.f * k) * std::numbers::pi_v<float> / 180;
        Vector2 from{c.x + 18 * std::cos(a), c.y + 18 * std::sin(a)}, to{c.x + 40 * std::cos(a), c.y + 40 * std::sin(a)};
        p.polyline(bolt(from, to, 2, 4), 2.5f, Paint::solid(hex(0xFFF59D)), 0.85f);
    }
    // The large bolt comes after the sparks and covers their inner ends where they meet.
    Path b = boltGlyph(c, 58);
    p.glow(b, hex(0xFFEB3B, 0.8f), 4, 2);
    bevelled(p, b, hex(0xFFE000), hex(0xB28704), {2, 3, 0.6f, 0.2f, 0, 1});
    return img;
}

PixelImage shadowBrick() {
    PixelImage img(cell, cell);
    Painter p(img);
    Path shape = squareShape();
    p.glow(shape, hex(0x7E57C2, 0.55f), 5, 1);
    // Both gradient colours are translucent, so the board shows through, more in the middle than
    // at the rim.
    p.fill(shape, Paint::radial({60, 50}, 70, hex(0x2A2540, 0.55f), hex(0x0B0914, 0.8f)));
    p.stroke(shape, 3, Paint::solid(hex(0x9575CD)), 0.8f);
    // Ghostly eyes and wisps.
    for (float x : {42.f, 78.f}) p.fill(Path::ellipse({x, 46}, 8, 5), Paint::solid(hex(0xD1C4E9)), 0.65f);
    p.polyline({{24, 90}, {40, 82}, {56, 92}, {72, 82}, {88, 92}, {98, 86}}, 3, Paint::solid(hex(0xB39DDB)), 0.45f);
    return img;
}

PixelImage fan() {
    PixelImage img(cell, cell);
    Painter p(img);
    Vector2 c{60, 60};
    p.ring(c, 48, 55, Paint::vertical(5, hex(0xB2EBF2), 115, hex(0x00838F)));
    for (int k = 0; k < 4; ++k) {
        // One blade is defined and turned by quarter turns about the centre. Its farthest corner
        // is about 47 pixels out, just inside the ring that starts at 48.
        Path blade = Path::roundedPolygon({{60, 56}, {70, 16}, {88, 22}, {66, 60}}, 6).rotated(c, 90.f * k);
        bevelled(p, blade, hex(0x26C6DA), hex(0x006064), {2.5f, 3, 0.5f, 0.25f, 0, 1});
    }
    // The hub is drawn after the blades to hide where they meet.
    sphere(p, c, 11, hex(0xCFD8DC));
    return img;
}

PixelImage boss(int size) {
    // The side is 240 pixels for size 2 and 360 for size 3. Most of the face is given as fractions
    // of it, so one layout serves both.
    const float s = static_cast<float>(cell * size);
    PixelImage img(cell * size, cell * size);
    Painter p(img);
    // The larger boss starts its body lower, by 36 pixels instead of 9.6, to leave room for horns.
    // The height below gives up the same amount, so the bottom edge stays one margin from the
    // canvas edge.
    const float top = size == 3 ? s * 0.1f : s * 0.04f;
    Path body = Path::roundedRect(margin, margin + top, s - 2 * margin, s - 2 * margin - top, s * 0.16f);
    if (size == 3) {
        // Horns for the big one.
        for (float dir : {-1.f, 1.f}) {
            Path horn = Path::roundedPolygon({{s / 2 + dir * s * 0.2f, s * 0.16f}, {s / 2 + dir * s * 0.4f, s * 0.015f},
                                              {s / 2 + dir * s * 0.36f, s * 0.2f}},
                                             5);
            bevelled(p, horn, hex(0xFFE082), hex(0x8D6E00), {3, 5, 0.5f, 0.2f, 0, 1});
        }
    }
    // The body covers the lower part of the horns, which makes them look attached; it must
    // therefore follow them.
    bevelled(p, body, neutral, neutralOutline, {5, s * 0.05f, 0.55f, 0.3f, 0.2f, 1});
    const Color dark = hex(0x2B2B36);
    float eyeY = s * 0.4f, eyeDx = s * 0.19f, eyeR = s * 0.1f;
    for (float dir : {-1.f, 1.f}) {
        Vector2 e{s / 2 + dir * eyeDx, eyeY};
        p.fillCircle(e, eyeR, Paint::solid(Color::white()));
        p.ring(e, eyeR - 3, eyeR + 1, Paint::solid(dark));
        // Subtracting dir moves each pupil towards the middle, as dir points away from it.
        p.fillCircle({e.x - dir * eyeR * 0.25f, e.y + eyeR * 0.15f}, eyeR * 0.45f, Paint::solid(dark));
        p.fillCircle({e.x - dir * eyeR * 0.4f, e.y - eyeR * 0.05f}, eyeR * 0.14f, Paint::solid(Color::white()));
        // Angry brows slanting to the middle.
        p.line({e.x + dir * eyeR * 1.1f, e.y - eyeR * 1.5f}, {e.x - dir * eyeR * 0.9f, e.y - eyeR * 0.9f}, s * 0.04f,
               Paint::solid(dark));
    }
    // Mouth with teeth.
    float mw = s * 0.34f, my = s * 0.66f, mh = s * 0.14f;
    Path mouth = Path::roundedRect(s / 2 - mw / 2, my, mw, mh, mh * 0.4f);
    p.fill(mouth, Paint::solid(hex(0x7A1F2B)));
    CoverageMask teeth(img.width, img.height);
    // Any size other than 2 gets five teeth.
    int n = size == 2 ? 4 : 5;
    for (int k = 0; k < n; ++k) {
        // Teeth are centred in equal slots. For size 2 the mouth is 81.6 wide, so each of four
        // slots is 20.4 and a tooth fills 80 percent of its slot.
        float tx = s / 2 - mw / 2 + mw * (k + 0.5f) / n;
        teeth.unite(p.mask(Path::polygon({{tx - mw / n * 0.4f, my}, {tx + mw / n * 0.4f, my}, {tx, my + mh * 0.45f}})));
    }
    // Clipping keeps the outer teeth inside the mouth's rounded corners.
    teeth.intersect(p.mask(mouth));
    p.fillMask(teeth, Paint::solid(Color::white()));
    // The outline comes last to cover the edges of both the mouth and the teeth.
    p.stroke(mouth, 3, Paint::solid(dark));
    return img;
}

// The "Box" overlay: a riveted steel rail along each shielded side; "Shield": a translucent
// energy plate just outside it. Sides: 0 bottom, 1 right, 2 top, 3 left; -1 the diagonal of a
// triangle of the given variant.
struct Side {
    Vector2 a, b;   // along the edge
    Vector2 out;    // unit normal pointing away from the brick
};

Side squareSide(int side) {
    // The shield line runs from 7 to 113, 2 pixels inside the brick's edge. Since y grows
    // downwards, the bottom side has the normal (0, 1).
    const float lo = margin + 2, hi = cell - margin - 2;
    switch (side) {
        case 0: return {{lo, hi}, {hi, hi}, {0, 1}};
        case 1: return {{hi, lo}, {hi, hi}, {1, 0}};
        case 2: return {{lo, lo}, {hi, lo}, {0, -1}};
        default: return {{lo, lo}, {lo, hi}, {-1, 0}};
    }
}

Side diagonalSide(int variant) {
    auto c = triangleCorners(variant, margin + 4, margin + 4, cell - margin - 4, cell - margin - 4);
    // Index of the right-angle corner in triangleCorners' order; the other two span the diagonal.
    static constexpr int rightAngle[4] = {2, 1, 1, 0};
    int r = rightAngle[variant & 3];
    Vector2 a = c[(r + 1) % 3], b = c[(r + 2) % 3];
    // The normal points from the right angle through the middle of the diagonal. For variant 0 the
    // corner is (9, 111) and the midpoint (60, 60), which gives (0.71, -0.71), up and to the
    // right.
    return {a, b, ((a + b) * 0.5f - c[r]).normalized()};
}

PixelImage shieldBoxImage(const std::vector<Side>& sides) {
    PixelImage img(cell, cell);
    Painter p(img);
    for (const Side& s : sides) {
        Vector2 along = (s.b - s.a).normalized();
        // Both ends are pulled in by 4 pixels, so rails on neighbouring sides would not run fully
        // into the corners.
        Vector2 a = s.a + along * 4, b = s.b - along * 4;
        // A thick bright rail with a dark edge: it has to read as armour at board size.
        Path rail = Path::roundedPolygon({a, b, b - s.out * 16, a - s.out * 16}, 4);
        p.shadow(rail, 0, 2, 2, hex(0x000000, 0.6f));
        bevelled(p, rail, hex(0xE3ECF0), hex(0x263238), {3, 3, 0.75f, 0.35f, 0, 1});
        float len = Vector2::distance(a, b);
        for (float t : {0.12f, 0.5f, 0.88f}) {
            // The rivets sit 8 pixels inwards, on the centre line of a rail 16 pixels deep.
            Vector2 r = a + (b - a) * t - s.out * 8;
            if (len > 0) p.fillCircle(r, 3.2f, Paint::solid(hex(0x37474F)));
        }
    }
    return img;
}

PixelImage shieldPlateImage(const std::vector<Side>& sides) {
    PixelImage img(cell, cell);
    Painter p(img);
    for (const Side& s : sides) {
        Vector2 along = (s.b - s.a).normalized();
        // The plate starts 1 pixel outside the edge line and is 6 deep. On the bottom side it
        // fills y = 114 to 120, right up to the edge of the cell.
        Vector2 a = s.a + along * 2 + s.out * 1, b = s.b - along * 2 + s.out * 1;
        Path plate = Path::roundedPolygon({a, b, b + s.out * 6, a + s.out * 6}, 2);
        p.glow(plate, hex(0x00B0FF, 0.95f), 5, 2);
        p.fill(plate, Paint::solid(hex(0xE1F5FE)));
    }
    return img;
}

std::vector<Side> shieldSides(int type, int variant) {
    // Type 14 shields the one side named by its variant. Type 15 shields a pair of opposite sides
    // for variants 0 and 1, and a triangle's diagonal for 2 and 3. Type 16 always shields the
    // diagonal.
    if (type == 14) return {squareSide(variant)};
    if (type == 15 && variant < 2) return variant == 0 ? std::vector<Side>{squareSide(0), squareSide(2)}
                                                      : std::vector<Side>{squareSide(1), squareSide(3)};
    // Type 15 counts its triangles from 2, so variant 3 means triangle 1. The same offset is used
    // when its brick is drawn.
    int triVariant = type == 15 ? variant - 2 : variant;
    return {diagonalSide(triVariant)};
}

}  // namespace

void GameArt::bricks(std::vector<ArtJob>& jobs) {
    // The lambdas capture by value because they run after this function and its loops have ended;
    // capturing by reference would leave them reading dead variables.
    add(jobs, ArtPaths::brick(0), [=] { return plain(squareShape()); });
    for (int v = 0; v < 4; ++v) add(jobs, ArtPaths::brick(1, v), [=] { return plain(triangleShape(v)); });
    add(jobs, ArtPaths::brick(2), [=] { return plain(Path::roundedPolygon(Path::regular({60, 60}, 6, 58, 0).contours[0], 9)); });
    add(jobs, ArtPaths::brick(3), [=] { return plain(Path::roundedPolygon(Path::star({60, 60}, 8, 57, 38, -90).contours[0], 3)); });
    add(jobs, ArtPaths::brick(4), [=] { return plastic(); });
    // The two flags are spins, then slides. Types 5 to 10 pair the square and the octagon with
    // each useful combination of them.
    add(jobs, ArtPaths::brick(5), [=] { return iceBrick(squareShape(), false, true); });
    add(jobs, ArtPaths::brick(6), [=] { return iceBrick(octagonShape(), false, true); });
    add(jobs, ArtPaths::brick(7), [=] { return iceBrick(squareShape(), true, false); });
    add(jobs, ArtPaths::brick(8), [=] { return iceBrick(squareShape(), true, true); });
    add(jobs, ArtPaths::brick(9), [=] { return iceBrick(octagonShape(), true, false); });
    add(jobs, ArtPaths::brick(10), [=] { return iceBrick(octagonShape(), true, true); });
    add(jobs, ArtPaths::brick(11), [=] { return tiles(2); });
    add(jobs, ArtPaths::brick(12), [=] { return tiles(3); });
    add(jobs, ArtPaths::brick(13), [=] { return bomb(); });
    for (int v = 0; v < 4; ++v) {
        // The four variants of type 14 look alike here; only their shield overlays tell them
        // apart.
        add(jobs, ArtPaths::brick(14, v), [=] { return plain(squareShape()); });
        add(jobs, ArtPaths::brick(15, v), [=] { return plain(v < 2 ? squareShape() : triangleShape(v - 2)); });
        add(jobs, ArtPaths::brick(16, v), [=] { return plain(triangleShape(v)); });
        // Small triangles: the same right angle at two thirds of the size, centred in the cell.
        auto corners = triangleCorners(v, 22, 22, 98, 98);
        // The corners are copied into the job. They span 22 to 98, 76 pixels against 110 for a
        // full triangle.
        add(jobs, ArtPaths::brick(18, v), [=] { return plain(Path::roundedPolygon(corners, 9)); });
    }
    for (int type : {14, 15, 16})
        for (int v = 0; v < 4; ++v) {
            // Rail and plate use the same list of sides, so both styles mark the same protected
            // edges for a given type and variant.
            add(jobs, ArtPaths::shieldBox(type, v), [=] { return shieldBoxImage(shieldSides(type, v)); });
            add(jobs, ArtPaths::shieldPlate(type, v), [=] { return shieldPlateImage(shieldSides(type, v)); });
        }
    add(jobs, ArtPaths::brick(17), [=] { return bulletSquare(); });
    // The argument is the boss's width in cells, giving canvases of 240 and 360 pixels.
    add(jobs, ArtPaths::brick(19), [=] { return boss(2); });
    add(jobs, ArtPaths::brick(20), [=] { return boss(3); });
    add(jobs, ArtPaths::brick(22), [=] { return electric(); });
    add(jobs, ArtPaths::brick(23), [=] { return shadowBrick(); });
    add(jobs, ArtPaths::brick(24), [=] { return bulletPickup(); });
    add(jobs, ArtPaths::brick(25), [=] { return fan(); });
}
