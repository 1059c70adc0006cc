/*
 * Queues three paint jobs per gun: the turret model, a card showing that model on a coloured glow,
 * and the streak behind its ball. The gun number picks the colour, the barrel layout and the
 * emblem, which ties the three images together. A model is stacked from shadow, tracks, barrels,
 * round base and emblem, in that order, with later parts hiding the joints of earlier ones.
 */
#include "art/ArtJob.h"
#include "art/ArtPaths.h"
#include "art/ArtStyle.h"
#include "art/GameArt.h"

using namespace ArtStyle;

namespace {

constexpr int gunW = 140, gunH = 180;

// The mask wraps the number into the table, so 9 takes colour 1. The switches in gunModel use the
// unwrapped number, so 9 would still get the default barrel and emblem.
Color gunColour(int gun) {
    static constexpr std::uint32_t colours[8] = {0x78909C, 0x43A047, 0xFB8C00, 0x8E24AA, 0x29B6F6, 0x8D6E63, 0xE53935, 0xFDD835};
    return hex(colours[gun & 7]);
}

// Steel tinted a little towards the gun's colour, so the barrel reads as metal.
Color steel(Color c) { return {0.52f + 0.2f * c.r, 0.55f + 0.2f * c.g, 0.6f + 0.2f * c.b, 1}; }

// top is the muzzle and bottom the end at the turret. The tube widens from 84% of width at the
// muzzle to the full width at the bottom.
void barrel(Painter& p, float cx, float top, float width, float bottom, Color c) {
    const Color metal = steel(c);
    Path tube = Path::roundedPolygon({{cx - width * 0.42f, top}, {cx + width * 0.42f, top}, {cx + width * 0.5f, bottom},
                                      {cx - width * 0.5f, bottom}},
                                     4);
    bevelled(p, tube, metal, shade(metal, -0.6f), {3, 0, 0, 0, 0, 1});
    // Light down the left flank, shade down the right: a cylinder seen from above.
    p.fill(tube, Paint::linear({cx - width / 2, 0}, hex(0xFFFFFF, 0.35f), {cx + width / 2, 0}, hex(0x000000, 0.3f)));
    // Outlined again because the light and shade just painted also cover the edge.
    p.stroke(tube, 3, Paint::solid(shade(metal, -0.6f)));
    // A coloured band and a flared muzzle ring.
    float band = top + (bottom - top) * 0.45f;
    bevelled(p, Path::roundedRect(cx - width * 0.5f - 3, band, width + 6, 12, 4), c, shade(c, -0.55f), {2.5f, 3, 0.5f, 0.2f, 0, 1});
    bevelled(p, Path::roundedRect(cx - width * 0.5f - 5, top - 4, width + 10, 18, 6), shade(metal, -0.1f), shade(metal, -0.65f),
             {3, 4, 0.6f, 0.25f, 0, 1});
    p.fillRoundedBox(cx - width * 0.28f, top - 1, width * 0.56f, 6, 3, Paint::solid(hex(0x15181F)), 0.85f);
}

// Two tracked wheels either side of the turret.
void tracks(Painter& p, Vector2 hub) {
    for (float dir : {-1.f, 1.f}) {
        float x = hub.x + dir * 44 - 11;
        Path track = Path::roundedRect(x, hub.y - 34, 22, 70, 8);
        bevelled(p, track, hex(0x3A3F4B), hex(0x111319), {3, 3, 0.3f, 0.3f, 0, 1});
        for (int k = 0; k < 6; ++k) p.fillRoundedBox(x + 4, hub.y - 28 + 11.f * k, 14, 4, 2, Paint::solid(hex(0x5C6272)));
    }
}

PixelImage gunModel(int gun) {
    PixelImage img(gunW, gunH);
    Painter p(img);
    const Color c = gunColour(gun);
    // The pivot in guns() repeats this 124, and some shapes below are written in absolute
    // coordinates around (70, 124), so moving the hub means changing those too.
    const Vector2 hub{70, 124};
    p.shadow(Path::roundedRect(20, 84, 100, 84, 20), 0, 5, 5, hex(0x000000, 0.5f));
    tracks(p, hub);
    switch (gun) {
        case 2:  // rocket launcher: a wide tube with fins
            for (float dir : {-1.f, 1.f})
                bevelled(p, Path::roundedPolygon({{70 + dir * 20, 40}, {70 + dir * 36, 72}, {70 + dir * 20, 78}}, 3), c,
                         shade(c, -0.6f), {2.5f, 2, 0.5f, 0.2f, 0, 1});
            barrel(p, 70, 16, 42, 112, c);
            break;
        case 5:  // mortar: short and fat
            barrel(p, 70, 44, 50, 112, c);
            break;
        case 6:  // twin barrels
            // The tubes span x = 43 to 67 and 73 to 97, but their muzzle rings are 5 px wider on
            // both sides and overlap between 68 and 72, where the second barrel lies on top.
            barrel(p, 55, 18, 24, 112, c);
            barrel(p, 85, 18, 24, 112, c);
            break;
        default: barrel(p, 70, 14, 34, 112, c); break;
    }
    // Reaches up to y = 84 while the barrels end at 112, so it has to come after them to cover
    // their lower ends.
    Path base = Path::circle(hub, 40);
    bevelled(p, base, c, shade(c, -0.55f), {4, 6, 0.55f, 0.3f, 0.25f, 1});
    p.ring(hub, 27, 31, Paint::solid(shade(c, -0.35f)), 0.7f);
    const Color white = Color::white();
    switch (gun) {
        case 1: p.fill(plus(hub, 16, 10), Paint::solid(white)); break;
        case 2: p.fill(Path::polygon({{70, 106}, {80, 132}, {70, 126}, {60, 132}}), Paint::solid(white)); break;
        case 3: p.fill(arrowUp(hub, 28, 32), Paint::solid(white)); break;
        case 4: snowflake(p, hub, 18, 4, white); break;
        case 5:
            p.fillCircle({hub.x - 2, hub.y + 3}, 13, Paint::solid(hex(0x212121)));
            p.line({hub.x + 5, hub.y - 8}, {hub.x + 12, hub.y - 16}, 4, Paint::solid(hex(0xFFCA28)));
            break;
        case 6: p.fill(Path::star(hub, 6, 18, 8, -90), Paint::solid(white)); break;
        // Brown instead of white, which would hardly show on this gun's yellow base.
        case 7: p.fill(boltGlyph(hub, 36), Paint::solid(hex(0x5D4037))); break;
        default: sphere(p, hub, 14, hex(0xCFD8DC)); break;
    }
    return img;
}

PixelImage gunCard(const PixelImage& model, int gun) {
    PixelImage img(200, 200);
    Painter p(img);
    p.fill(Path::circle({100, 100}, 92), Paint::radial({100, 100}, 92, gunColour(gun).withAlpha(0.55f), gunColour(gun).withAlpha(0)));
    p.drawImageCentred(model, {100, 100});
    return img;
}

PixelImage trail(int gun) {
    PixelImage img(48, 160);
    Painter p(img);
    Color c = shade(gunColour(gun), 0.25f);
    CoverageMask streak = p.mask(Path::polygon({{24, 8}, {37, 20}, {27, 152}, {21, 152}, {11, 20}}));
    streak.blur(3);
    // The fade ends at 156, just past the streak's tip at 152, so the tail thins out to almost
    // nothing before the shape stops.
    p.fillMask(streak, Paint::vertical(10, c.withAlpha(0.9f), 156, c.withAlpha(0)));
    CoverageMask core = p.mask(Path::polygon({{24, 14}, {29, 22}, {24.5f, 110}, {23.5f, 110}, {19, 22}}));
    core.blur(1);
    p.fillMask(core, Paint::vertical(14, hex(0xFFFFFF, 0.85f), 110, hex(0xFFFFFF, 0)));
    return img;
}

}  // namespace

void GameArt::guns(std::vector<ArtJob>& jobs) {
    // Pivots are fractions measured from the bottom edge, hence the 1 minus: the hub at 124 of 180
    // gives about 0.31, and the streak's head at 24 of 160 gives 0.85.
    for (int gun = 0; gun < ArtPaths::gunCount; ++gun) {
        // Pivot at the turret's centre, so rotating the model aims it around the hub.
        jobs.push_back({ArtPaths::gunModel(gun), [gun] { return gunModel(gun); }, 100, {0.5f, 1.f - 124.f / gunH}});
        // Paints its own copy of the model, so it does not depend on the model job having run
        // first.
        jobs.push_back({ArtPaths::gunCard(gun), [gun] { return gunCard(gunModel(gun), gun); }});
        // Head of the streak (y = 24 of 160 from the top) sits on the ball.
        jobs.push_back({ArtPaths::trail(gun), [gun] { return trail(gun); }, 64 / 0.3f, {0.5f, 1.f - 24.f / 160.f}});
    }
}
