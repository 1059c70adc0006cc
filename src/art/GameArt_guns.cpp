#include "art/ArtJob.h"
#include "art/ArtPaths.h"
#include "art/ArtStyle.h"
#include "art/GameArt.h"

using namespace ArtStyle;

namespace {

constexpr int gunW = 140, gunH = 180;

Color gunColour(int gun) {
    static constexpr std::uint32_t colours[8] = {0x78909C, 0x43A047, 0xFB8C00, 0x8E24AA, 0x29B6F6, 0x546E7A, 0xE53935, 0xFDD835};
    return hex(colours[gun & 7]);
}

void barrel(Painter& p, float cx, float top, float width, float bottom, Color c) {
    Path tube = Path::roundedRect(cx - width / 2, top, width, bottom - top, width * 0.3f);
    bevelled(p, tube, shade(c, 0.2f), shade(c, -0.55f), {3, 4, 0.6f, 0.25f, 0, 1});
    // Horizontal shading across the tube reads as a cylinder from above.
    p.fill(tube, Paint::linear({cx - width / 2, 0}, hex(0x000000, 0.25f), {cx + width / 2, 0}, hex(0x000000, 0.0f)), 1);
    Path muzzle = Path::roundedRect(cx - width / 2 - 4, top - 2, width + 8, 16, 6);
    bevelled(p, muzzle, shade(c, -0.25f), shade(c, -0.65f), {3, 3, 0.6f, 0.2f, 0, 1});
}

PixelImage gunModel(int gun) {
    PixelImage img(gunW, gunH);
    Painter p(img);
    const Color c = gunColour(gun);
    const Vector2 hub{70, 124};
    p.shadow(Path::circle(hub, 46), 0, 5, 5, hex(0x000000, 0.5f));
    switch (gun) {
        case 2:  // rocket launcher: a wide tube with fins
            for (float dir : {-1.f, 1.f})
                bevelled(p, Path::roundedPolygon({{70 + dir * 22, 40}, {70 + dir * 38, 70}, {70 + dir * 22, 76}}, 3), shade(c, -0.2f),
                         shade(c, -0.6f), {2.5f, 2, 0.5f, 0.2f, 0, 1});
            barrel(p, 70, 14, 40, 110, c);
            break;
        case 5:  // mortar: short and fat
            barrel(p, 70, 42, 48, 110, c);
            break;
        case 6:  // twin barrels
            barrel(p, 56, 18, 22, 110, c);
            barrel(p, 84, 18, 22, 110, c);
            break;
        default: barrel(p, 70, 12, 30, 110, c); break;
    }
    Path base = Path::circle(hub, 46);
    bevelled(p, base, c, shade(c, -0.55f), {4, 6, 0.55f, 0.3f, 0.25f, 1});
    p.ring(hub, 30, 34, Paint::solid(shade(c, -0.35f)), 0.7f);
    const Color white = Color::white();
    switch (gun) {
        case 1: p.fill(plus(hub, 18, 11), Paint::solid(white)); break;
        case 2: p.fill(Path::polygon({{70, 104}, {80, 130}, {70, 124}, {60, 130}}), Paint::solid(white)); break;
        case 3: p.fill(arrowUp(hub, 32, 36), Paint::solid(white)); break;
        case 4: snowflake(p, hub, 20, 4, white); break;
        case 5:
            p.fillCircle({hub.x - 2, hub.y + 3}, 15, Paint::solid(hex(0x212121)));
            p.line({hub.x + 6, hub.y - 9}, {hub.x + 14, hub.y - 18}, 4, Paint::solid(hex(0xFFCA28)));
            break;
        case 6: p.fill(Path::star(hub, 6, 20, 9, -90), Paint::solid(white)); break;
        case 7: p.fill(boltGlyph(hub, 40), Paint::solid(hex(0x5D4037))); break;
        default: sphere(p, hub, 16, hex(0xCFD8DC)); break;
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
    p.fillMask(streak, Paint::vertical(10, c.withAlpha(0.9f), 156, c.withAlpha(0)));
    CoverageMask core = p.mask(Path::polygon({{24, 14}, {29, 22}, {24.5f, 110}, {23.5f, 110}, {19, 22}}));
    core.blur(1);
    p.fillMask(core, Paint::vertical(14, hex(0xFFFFFF, 0.85f), 110, hex(0xFFFFFF, 0)));
    return img;
}

}  // namespace

void GameArt::guns(std::vector<ArtJob>& jobs) {
    for (int gun = 0; gun < ArtPaths::gunCount; ++gun) {
        // Pivot at the turret's centre, so rotating the model aims it around the hub.
        jobs.push_back({ArtPaths::gunModel(gun), [gun] { return gunModel(gun); }, 100, {0.5f, 1.f - 124.f / gunH}});
        jobs.push_back({ArtPaths::gunCard(gun), [gun] { return gunCard(gunModel(gun), gun); }});
        // Head of the streak (y = 24 of 160 from the top) sits on the ball.
        jobs.push_back({ArtPaths::trail(gun), [gun] { return trail(gun); }, 64 / 0.3f, {0.5f, 1.f - 24.f / 160.f}});
    }
}
