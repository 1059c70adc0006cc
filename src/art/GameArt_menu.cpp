/*
 * Queues the menu and shop pictures as jobs that are painted from code when they are run. menu()
 * gives put a name, a size and a drawing function, and put wraps them in an ArtJob; nothing is
 * painted at that moment. When the job runs, it makes a PixelImage of that size, sets a Painter on
 * it and lets the drawing work from back to front, so later shapes cover earlier ones. The helpers
 * tile, giftBox, people and camera use fixed pixel coordinates, so their canvas size cannot be
 * changed in menu() alone.
 */
#include <cmath>
#include <functional>
#include <numbers>

#include "art/ArtJob.h"
#include "art/ArtPaths.h"
#include "art/ArtStyle.h"
#include "art/GameArt.h"

using namespace ArtStyle;

// Pictures of the menu and the shop: the backdrop, level tiles, the gift box, shop cards and badges.

namespace {
constexpr float pi = std::numbers::pi_v<float>;

using Drawing = std::function<void(Painter&)>;

// The darker copy is the same rounded box moved 6 pixels down (y 16 instead of 10). Once the body
// covers it, a strip shows along the bottom and the tile looks thick. The shadow must come first,
// or it would darken that strip.
void tile(Painter& p, Color c) {
    Path body = Path::roundedRect(8, 10, 144, 136, 30);
    p.shadow(body, 0, 5, 4, hex(0x000000, 0.5f));
    p.fill(Path::roundedRect(8, 16, 144, 136, 30), Paint::solid(shade(c, -0.5f)));
    bevelled(p, body, c, shade(c, -0.6f), {4, 10, 0.5f, 0.25f, 0.3f, 1});
}

// Builds the tick from its centre and size, so it fits discs of different sizes: c {48, 50} with s
// 40 gives (28, 50), (43.2, 65.2) and (70, 34), drawn 8.8 wide.
void check(Painter& p, Vector2 c, float s, Color colour) {
    Path::Contour tick{{c.x - s * 0.5f, c.y}, {c.x - s * 0.12f, c.y + s * 0.38f}, {c.x + s * 0.55f, c.y - s * 0.4f}};
    CoverageMask m = CoverageMask::stroke(p.width(), p.height(), Path(tick), s * 0.22f, false);
    // The shadow is made from a copy, so m is still sharp and in place for the coloured fill that
    // follows.
    p.fillMask(CoverageMask(m).shifted(0, 3).blur(2), Paint::solid(hex(0x000000, 0.4f)));
    p.fillMask(m, Paint::solid(colour));
}

void giftBox(Painter& p, bool open) {
    const Vector2 c{80, 92};
    if (open) {
        // Glow and rays belong behind the gift, so they are painted before the box and the lid.
        p.glow(Path::circle(c, 52), hex(0xFFE082, 0.85f), 14, 8);
        for (int k = 0; k < 12; ++k) {
            // Twelve rays, 30 degrees apart, run from 40 to 74 pixels out from c; the first goes
            // from (120, 92) to (154, 92).
            const float a = k * 30.f * pi / 180;
            p.line({c.x + std::cos(a) * 40, c.y + std::sin(a) * 40}, {c.x + std::cos(a) * 74, c.y + std::sin(a) * 74}, 6,
                   Paint::solid(hex(0xFFF59D, 0.7f)));
        }
    }
    bevelled(p, Path::roundedRect(32, 84, 96, 62, 8), hex(0xE91E63), hex(0x6A0028), {4, 6, 0.5f, 0.3f, 0.2f, 1});
    // Closed, the lid spans y 64 to 90 and overlaps the box top at 84 by 6 pixels. Open, it spans
    // 44 to 70 before the tilt, which leaves a gap of 14.
    const float lidY = open ? 44 : 64;
    const float lidTurn = open ? -14 : 0;
    Path lid = Path::roundedRect(24, lidY, 112, 26, 6).rotated({80, lidY + 13}, lidTurn);
    bevelled(p, lid, hex(0xF06292), hex(0x6A0028), {4, 5, 0.5f, 0.3f, 0, 1});
    p.fillRoundedBox(70, 84, 20, 62, 3, Paint::solid(hex(0xFFD740)));
    // The ribbon turns about the lid's centre, the same pivot as the lid itself, so the two stay
    // lined up when tilted.
    p.fill(Path::roundedRect(70, lidY, 20, 26, 3).rotated({80, lidY + 13}, lidTurn), Paint::solid(hex(0xFFD740)));
    for (float dir : {-1.f, 1.f}) {
        // Each loop follows the lid's height, but tilts about its own centre: 25 degrees outward
        // plus the lid's turn.
        const Vector2 bow{80 + dir * 20, lidY - 10};
        p.fill(Path::ellipse(bow, 20, 12).rotated(bow, dir * 25 + lidTurn), Paint::solid(hex(0xFFD740)));
        p.fill(Path::ellipse(bow, 9, 5).rotated(bow, dir * 25 + lidTurn), Paint::solid(hex(0xFFAB00)));
    }
    p.fillCircle({80, lidY - 4}, 9, Paint::solid(hex(0xFFAB00)));
    if (open)
        for (Vector2 s : {Vector2{34, 36}, Vector2{130, 30}, Vector2{120, 150}})
            p.fillStar(s, 4, 11, 3, 0, Paint::solid(hex(0xFFFDE7)));
}

void people(Painter& p) {
    // The two paler figures go first, 24 pixels to each side, so that the full white one stands in
    // front of them.
    for (float dx : {-24.f, 24.f}) {
        p.fillCircle({48 + dx, 34}, 11, Paint::solid(hex(0xFFFFFF, 0.75f)));
        p.fill(Path::roundedRect(48 + dx - 17, 50, 34, 28, 14), Paint::solid(hex(0xFFFFFF, 0.75f)));
    }
    p.fillCircle({48, 30}, 14, Paint::solid(Color::white()));
    p.fill(Path::roundedRect(26, 50, 44, 34, 18), Paint::solid(Color::white()));
}

void camera(Painter& p) {
    // The reversed circle cuts a hole of radius 19 in the body. The disc of radius 11 filled later
    // leaves a see-through ring 8 pixels wide around the lens.
    Path body = Path::roundedRect(10, 22, 76, 60, 18).add(Path::circle({48, 52}, 19).reversed());
    p.shadow(body, 0, 3, 2, hex(0x000000, 0.4f));
    p.fill(body, Paint::solid(Color::white()));
    p.fillCircle({48, 52}, 11, Paint::solid(Color::white()));
    p.fillCircle({72, 34}, 5, Paint::solid(Color::white()));
}
}  // namespace

void GameArt::menu(std::vector<ArtJob>& jobs) {
    // Size and drawing are stored inside the job, so it can run after menu() has returned. border
    // stays 0 unless a picture passes its own.
    auto put = [&jobs](const std::string& name, int w, int h, Drawing draw, float border = 0) {
        jobs.push_back({ArtPaths::menu(name),
                        [w, h, draw = std::move(draw)] {
                            PixelImage img(w, h);
                            Painter painter(img);
                            draw(painter);
                            return img;
                        },
                        100, {0.5f, 0.5f}, border});
    };

    // Drawn small and stretched over the screen: only soft shapes, so the scaling cannot show.
    put("Backdrop", 135, 240, [](Painter& p) {
        p.fill(Path::rect(0, 0, 135, 240), Paint::vertical(0, hex(0x2A2F66), 240, hex(0x121530)));
        // Each patch of light fades to the same colour at zero alpha exactly at its circle's
        // radius, so no rim shows.
        p.fill(Path::circle({20, 40}, 70), Paint::radial({20, 40}, 70, hex(0x5C6BC0, 0.35f), hex(0x5C6BC0, 0)));
        p.fill(Path::circle({125, 170}, 80), Paint::radial({125, 170}, 80, hex(0x26C6DA, 0.18f), hex(0x26C6DA, 0)));
    });
    put("Well", 128, 128, [](Painter& p) {
        p.fill(Path::roundedRect(0, 0, 128, 128, 36), Paint::vertical(0, hex(0x0B0D24, 0.75f), 128, hex(0x161A3C, 0.75f)));
    }, 40);
    put("Frame", 128, 128, [](Painter& p) {
        // The inner box is reversed to cut the middle out, which leaves a band 8 pixels wide. Its
        // outer corners end at 4 + 38 = 42, inside the border of 44.
        Path ring = Path::roundedRect(4, 4, 120, 120, 38).add(Path::roundedRect(12, 12, 104, 104, 32).reversed());
        p.glow(ring, hex(0x000000, 0.5f), 4, 1);
        p.fill(ring, Paint::vertical(4, hex(0x9FA8DA), 124, hex(0x3D4A8C)));
    }, 44);
    // The level tiles differ in their base colour alone; tile() derives the lip and the outline
    // from it.
    put("LevelOpen", 160, 160, [](Painter& p) { tile(p, hex(0x2F8CF0)); });
    put("LevelDone", 160, 160, [](Painter& p) { tile(p, hex(0x26A69A)); });
    put("LevelLocked", 160, 160, [](Painter& p) { tile(p, hex(0x4A5170)); });
    put("LevelBoss", 160, 160, [](Painter& p) {
        // The horns lie over the tile's upper edge, so the tile comes first. dir mirrors them
        // about x = 80: the left one has corners (46, 30), (18, 2) and (24, 40).
        tile(p, hex(0xC2185B));
        for (float dir : {-1.f, 1.f})
            p.fill(Path::roundedPolygon({{80 + dir * 34, 30}, {80 + dir * 62, 2}, {80 + dir * 56, 40}}, 3), Paint::solid(hex(0xFFE0B2)));
    });
    put("CurrentMarker", 200, 200, [](Painter& p) {
        // Glow and fill build the same ring separately, so a change to one set of numbers must be
        // made in the other too.
        p.glow(Path::roundedRect(22, 22, 156, 156, 36).add(Path::roundedRect(30, 30, 140, 140, 30).reversed()), hex(0xFFEB3B, 0.9f), 8, 3);
        p.fill(Path::roundedRect(22, 22, 156, 156, 36).add(Path::roundedRect(30, 30, 140, 140, 30).reversed()), Paint::solid(hex(0xFFF176)));
        // The move by 4 puts the arrow's point at y 24, within the ring's top band (22 to 30), so
        // the two join.
        p.fill(Path::roundedPolygon({{100, 20}, {80, -6}, {120, -6}}, 3).translated({0, 4}), Paint::solid(hex(0xFFF176)));
    });
    put("BonusOpen", 160, 160, [](Painter& p) {
        Path disc = Path::circle({80, 80}, 66);
        p.shadow(disc, 0, 5, 4, hex(0x000000, 0.5f));
        bevelled(p, disc, hex(0xFFB300), hex(0x7A4A00), {4, 9, 0.55f, 0.3f, 0.3f, 1});
        p.fill(star5({80, 84}, 34), Paint::solid(hex(0xFFF8E1)));
    });
    put("Played", 96, 96, [](Painter& p) {
        Path disc = Path::circle({48, 48}, 40);
        bevelled(p, disc, hex(0x43C85A), hex(0x1B5E20), {3, 5, 0.5f, 0.3f, 0.2f, 1});
        check(p, {48, 50}, 40, Color::white());
    });
    put("GiftClosed", 160, 160, [](Painter& p) { giftBox(p, false); });
    put("GiftReady", 160, 160, [](Painter& p) { giftBox(p, true); });
    put("Card", 256, 256, [](Painter& p) {
        Path body = Path::roundedRect(6, 6, 244, 244, 40);
        p.shadow(body, 0, 6, 6, hex(0x000000, 0.6f));
        p.fill(body, Paint::vertical(6, hex(0x3A4A8C), 250, hex(0x1B2148)));
        p.stroke(body, 6, Paint::vertical(6, hex(0xB3C1FF), 250, hex(0x4A58A8)));
        // The gloss fades to zero alpha at y 110, where its box ends, so it has no visible lower
        // edge.
        p.fill(Path::roundedRect(20, 20, 216, 90, 30), Paint::vertical(20, hex(0xFFFFFF, 0.12f), 110, hex(0xFFFFFF, 0)));
    }, 56);
    put("Pill", 160, 64, [](Painter& p) {
        Path body = Path::roundedRect(4, 4, 152, 56, 28);
        p.fill(body, Paint::solid(hex(0x0D1026, 0.75f)));
        p.stroke(body, 3, Paint::solid(hex(0xFFD54F, 0.8f)));
    }, 30);
    put("Ribbon", 160, 64, [](Painter& p) {
        Path body = Path::roundedRect(4, 4, 152, 56, 14);
        bevelled(p, body, hex(0x7E57C2), hex(0x311B92), {3, 6, 0.5f, 0.3f, 0.2f, 1});
    }, 28);
    put("Chosen", 96, 96, [](Painter& p) {
        Path disc = Path::circle({48, 48}, 42);
        p.shadow(disc, 0, 4, 4, hex(0x000000, 0.5f));
        bevelled(p, disc, hex(0x43C85A), hex(0x1B5E20), {3, 6, 0.5f, 0.3f, 0.25f, 1});
        check(p, {48, 50}, 44, Color::white());
    });
    put("UpgradeHint", 96, 96, [](Painter& p) {
        Path disc = Path::circle({48, 48}, 40);
        p.shadow(disc, 0, 3, 3, hex(0x000000, 0.5f));
        bevelled(p, disc, hex(0xF0433A), hex(0x7F0000), {3, 5, 0.5f, 0.3f, 0.25f, 1});
        p.fill(arrowUp({48, 46}, 40, 44), Paint::solid(Color::white()));
    });
    put("ArrowLeft", 96, 96, [](Painter& p) {
        // ArrowRight is this triangle mirrored about x = 48 (64 becomes 32, 22 becomes 74); change
        // both together to keep them a pair.
        Path a = Path::roundedPolygon({{64, 14}, {22, 48}, {64, 82}}, 8);
        p.shadow(a, 0, 4, 3, hex(0x000000, 0.5f));
        bevelled(p, a, hex(0xFFC400), hex(0x8D5A00), {3, 5, 0.5f, 0.3f, 0.2f, 1});
    });
    put("ArrowRight", 96, 96, [](Painter& p) {
        Path a = Path::roundedPolygon({{32, 14}, {74, 48}, {32, 82}}, 8);
        p.shadow(a, 0, 4, 3, hex(0x000000, 0.5f));
        bevelled(p, a, hex(0xFFC400), hex(0x8D5A00), {3, 5, 0.5f, 0.3f, 0.2f, 1});
    });
    put("Community", 96, 96, [](Painter& p) { people(p); });
    put("Camera", 96, 96, [](Painter& p) { camera(p); });
    put("Shop", 96, 96, [](Painter& p) {
        Path bag = Path::roundedRect(16, 34, 64, 52, 10);
        p.shadow(bag, 0, 3, 2, hex(0x000000, 0.4f));
        p.fill(bag, Paint::solid(Color::white()));
        // Angles 180 to 360 run over the top because y grows downward. The handle's ends at y 36
        // reach 2 pixels into the bag, which starts at 34.
        p.fill(Path::arcBand({48, 36}, 12, 19, 180, 360), Paint::solid(Color::white()));
        p.fillCircle({48, 60}, 10, Paint::solid(hex(0xFF9A1F)));
    });
    put("Sparkle", 160, 160, [](Painter& p) {
        p.fill(Path::circle({80, 80}, 76), Paint::radial({80, 80}, 76, hex(0xFFF59D, 0.8f), hex(0xFFF59D, 0)));
        p.fillStar({80, 80}, 4, 60, 10, 0, Paint::solid(hex(0xFFFFFF, 0.95f)));
        // Turned by 45 degrees, the smaller star puts its points between those of the large one.
        p.fillStar({80, 80}, 4, 34, 6, 45, Paint::solid(hex(0xFFFDE7, 0.9f)));
    });
}
