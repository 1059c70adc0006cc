// Pictures of the daily missions, the daily bonus cards and the tutorial hints.
#include <cmath>
#include <functional>
#include <numbers>

#include "art/ArtJob.h"
#include "art/ArtPaths.h"
#include "art/ArtStyle.h"
#include "art/GameArt.h"

using namespace ArtStyle;

namespace {
using Drawing = std::function<void(Painter&)>;
constexpr float pi = std::numbers::pi_v<float>;

// Angles are in degrees and y grows downward, so negative angles point up: polar({64, 60}, 50,
// -90) is (64, 10).
Vector2 polar(Vector2 c, float r, float deg) { return {c.x + r * std::cos(deg * pi / 180), c.y + r * std::sin(deg * pi / 180)}; }

// Shared base of the round pictures on a 128 canvas. A radius of 56 leaves 8 pixels at each side
// for the shadow, and callers must draw their mark after it.
void disc(Painter& p, Color c) {
    Path d = Path::circle({64, 64}, 56);
    p.shadow(d, 0, 4, 4, hex(0x000000, 0.5f));
    bevelled(p, d, c, shade(c, -0.5f), {5, 7, 0.5f, 0.3f, 0.25f, 1});
}

// The dark line is 4 wider and lies underneath, so it shows as an edge of 2 pixels on each side: a
// thickness of 14 sits on a dark line of 18.
void whiteStroke(Painter& p, const Path::Contour& line, float thickness) {
    p.polyline(line, thickness + 4, Paint::solid(hex(0x000000, 0.35f)));
    p.polyline(line, thickness, Paint::solid(Color::white()));
}

// lidLift raises the lid, its ribbon, the loops and the knot together. With 0 the lid spans y 40
// to 62 and overlaps the box top at 58; with 22 it spans 18 to 40 and leaves a gap of 18. lidTurn
// tilts just the lid and its ribbon, about their common centre; the loops keep their 25 degrees.
void giftBox(Painter& p, float lidLift, float lidTurn) {
    bevelled(p, Path::roundedRect(20, 58, 88, 60, 8), hex(0xE91E63), hex(0x7A0030), {4, 6, 0.5f, 0.3f, 0.2f, 1});
    p.fillRoundedBox(56, 58, 16, 60, 2, Paint::solid(hex(0xFFD740)));
    Path lid = Path::roundedRect(12, 40 - lidLift, 104, 22, 6).rotated({64, 51 - lidLift}, lidTurn);
    bevelled(p, lid, hex(0xF06292), hex(0x7A0030), {4, 4, 0.5f, 0.3f, 0, 1});
    p.fill(Path::roundedRect(56, 40 - lidLift, 16, 22, 2).rotated({64, 51 - lidLift}, lidTurn), Paint::solid(hex(0xFFD740)));
    for (float dir : {-1.f, 1.f}) {
        Vector2 c{64 + dir * 17, 30 - lidLift};
        p.fill(Path::ellipse(c, 17, 10).rotated(c, dir * 25), Paint::solid(hex(0xFFD740)));
    }
    p.fillCircle({64, 35 - lidLift}, 7, Paint::solid(hex(0xFFAB00)));
}
}  // namespace

void GameArt::meta(std::vector<ArtJob>& jobs) {
    // pivot comes before border, so a picture that needs a border has to state its pivot as well,
    // as Bubble does.
    auto put = [&jobs](const std::string& name, int w, int h, Drawing draw, Vector2 pivot = {0.5f, 0.5f}, float border = 0) {
        jobs.push_back({ArtPaths::meta(name),
                        [w, h, draw = std::move(draw)] {
                            PixelImage img(w, h);
                            Painter p(img);
                            draw(p);
                            return img;
                        },
                        100, pivot, border});
    };

    put("CardBack", 200, 260, [](Painter& p) {
        // CardBack and CardFace use the same outline and shadow, so one can replace the other
        // without the card's edge moving.
        Path card = Path::roundedRect(8, 8, 184, 244, 22);
        p.shadow(card, 0, 5, 5, hex(0x000000, 0.55f));
        p.fill(card, Paint::vertical(8, hex(0x5C6BC0), 252, hex(0x283593)));
        p.stroke(card, 6, Paint::solid(hex(0xC5CAE9)));
        p.stroke(Path::roundedRect(24, 24, 152, 212, 14), 3, Paint::solid(Color::white()), 0.35f);
        for (int k = 0; k < 3; ++k) {
            // Three faint diamonds at y 70, 130 and 190; the star painted last lies over the
            // middle one.
            const float y = 70.f + 60.f * static_cast<float>(k);
            p.fill(Path::regular({100, y}, 4, 22, 0), Paint::solid(hex(0x9FA8DA)), 0.55f);
        }
        bevelled(p, star5({100, 130}, 46), hex(0xFFC400), hex(0xA86B00), {4, 6, 0.6f, 0.25f, 0.35f, 1});
    });
    put("CardFace", 200, 260, [](Painter& p) {
        Path card = Path::roundedRect(8, 8, 184, 244, 22);
        p.shadow(card, 0, 5, 5, hex(0x000000, 0.55f));
        p.fill(card, Paint::vertical(8, hex(0xFFF8E1), 252, hex(0xFFE0B2)));
        p.stroke(card, 6, Paint::solid(hex(0xFFB74D)));
    });
    put("CardGlow", 200, 260, [](Painter& p) {
        // A ring only: the glow lies over the card's face, under its picture.
        Path edge = Path::roundedRect(12, 12, 176, 236, 20);
        // Three strokes on one path, from wide and faint to narrow and full, build a soft falloff.
        // The narrow one must come last to stay bright.
        p.stroke(edge, 20, Paint::solid(hex(0xFFEA00)), 0.3f);
        p.stroke(edge, 12, Paint::solid(hex(0xFFEA00)), 0.5f);
        p.stroke(edge, 6, Paint::solid(hex(0xFFF59D)));
    });
    // A pointing hand, finger up; the sprite's pivot is the fingertip.
    put("Hand", 128, 160, [](Painter& p) {
        const Color skin = hex(0xFFD3B0), line = hex(0x6D3B1F);
        // The fingertip is at x 32 + 13 = 45 and y 6. As parts of the canvas that is 45 / 128 =
        // 0.35 across and 1 - 6 / 160 = 0.96 up, so the pivot given below counts from the bottom;
        // moving the finger means working it out again.
        Path finger = Path::roundedRect(32, 6, 26, 84, 13);
        Path palm = Path::roundedRect(26, 70, 78, 74, 24);
        Path knuckles = Path::roundedRect(56, 58, 22, 40, 11).add(Path::roundedRect(76, 64, 22, 38, 11));
        Path thumb = Path::roundedRect(6, 84, 34, 22, 11).rotated({24, 96}, 35);
        // One joined path casts a single shadow, so the parts throw none on each other.
        Path all = Path(finger).add(palm).add(knuckles).add(thumb);
        p.shadow(all, 3, 5, 4, hex(0x000000, 0.45f));
        // Back to front: each part covers the outline of the one before where they overlap, which
        // leaves the finger whole. The gradient spans the full canvas for every part, so the skin
        // tone runs on from one to the next.
        for (const Path* part : {&thumb, &palm, &knuckles, &finger}) {
            p.fill(*part, Paint::vertical(0, skin, 160, shade(skin, -0.15f)));
            p.stroke(*part, 4, Paint::solid(line));
        }
        // The cuff starts at y 136 and covers the palm's lower edge at 144.
        p.fill(Path::roundedRect(26, 136, 78, 18, 6), Paint::solid(hex(0x1E88E5)));
        p.stroke(Path::roundedRect(26, 136, 78, 18, 6), 4, Paint::solid(line));
    }, {0.35f, 0.96f});
    put("Bubble", 256, 160, [](Painter& p) {
        Path body = Path::roundedRect(6, 6, 244, 148, 34);
        p.shadow(body, 0, 5, 5, hex(0x000000, 0.55f));
        p.fill(body, Paint::vertical(6, hex(0xFFFFFF), 154, hex(0xE3F2FD)));
        p.stroke(body, 6, Paint::solid(hex(0x1E88E5)));
    }, {0.5f, 0.5f}, 48);
    put("GiftClosed", 128, 128, [](Painter& p) { giftBox(p, 0, 0); });
    put("GiftOpen", 128, 128, [](Painter& p) {
        for (int k = 0; k < 7; ++k) {
            // Seven stars fan over the top from -160 to -22 degrees, 23 apart, each turned by its
            // own angle. They are painted before the box, so the lid lies over them.
            const float a = -160.f + 23.f * static_cast<float>(k);
            p.fillStar(polar({64, 60}, 50, a), 4, 9, 3, a, Paint::solid(hex(0xFFF59D)));
        }
        giftBox(p, 22, -18);
    });
    put("GiftGlow", 128, 128, [](Painter& p) {
        p.fillCircle({64, 64}, 62, Paint::radial({64, 64}, 62, hex(0xFFEA00, 0.85f), hex(0xFFEA00, 0)));
        for (int k = 0; k < 12; ++k) {
            const float a = 30.f * static_cast<float>(k);
            // Each ray is a wedge 12 degrees wide from the centre; at 30 degrees apart, 18 degrees
            // stay open between them.
            p.fill(Path::polygon({{64, 64}, polar({64, 64}, 64, a - 6), polar({64, 64}, 64, a + 6)}), Paint::solid(hex(0xFFF59D)), 0.35f);
        }
    });
    put("Check", 128, 128, [](Painter& p) {
        disc(p, hex(0x43C85A));
        whiteStroke(p, {{36, 66}, {56, 86}, {94, 44}}, 14);
    });
    put("Running", 128, 128, [](Painter& p) {
        disc(p, hex(0xFF9A1F));
        p.ring({64, 64}, 30, 38, Paint::solid(Color::white()));
        whiteStroke(p, {{64, 64}, {64, 40}}, 8);
        whiteStroke(p, {{64, 64}, {80, 72}}, 8);
    });
    put("Exchange", 128, 128, [](Painter& p) {
        disc(p, hex(0x2F8CF0));
        // Two arcs half a turn apart, each 130 degrees long, chase each other round the circle.
        for (float start : {200.f, 20.f}) {
            p.fill(Path::arcBand({64, 64}, 26, 36, start, start + 130), Paint::solid(Color::white()));
            // The arrowhead's base crosses the band 8 degrees before its end, from radius 16 to
            // 46, so it is wider than the band (26 to 36). Its point lies 16 pixels beyond the
            // band's end along the tangent: start + 130 + 90 = start + 220.
            const Vector2 tip = polar({64, 64}, 31, start + 130);
            const Vector2 out = polar({64, 64}, 46, start + 122), in = polar({64, 64}, 16, start + 122);
            p.fill(Path::polygon({out, in, polar(tip, 16, start + 220)}), Paint::solid(Color::white()));
        }
    });
    put("Missions", 128, 128, [](Painter& p) {
        Path board = Path::roundedRect(22, 16, 84, 104, 10);
        p.shadow(board, 0, 4, 4, hex(0x000000, 0.5f));
        bevelled(p, board, hex(0x8D6E63), hex(0x3E2723), {4, 5, 0.4f, 0.3f, 0.2f, 1});
        p.fillRoundedBox(32, 30, 64, 82, 6, Paint::solid(hex(0xFFFDE7)));
        p.fillRoundedBox(46, 10, 36, 16, 6, Paint::solid(hex(0xB0BEC5)));
        for (int k = 0; k < 3; ++k) {
            // Rows at y 46, 68 and 90; tick and bar are both placed from y, so they move together.
            const float y = 46.f + 22.f * static_cast<float>(k);
            p.polyline({{38, y}, {44, y + 6}, {54, y - 6}}, 5, Paint::solid(hex(0x43A047)));
            p.fillRoundedBox(60, y - 3, 30, 6, 3, Paint::solid(hex(0x90A4AE)));
        }
    });
    put("DailyBonus", 128, 128, [](Painter& p) {
        for (int k = 0; k < 3; ++k) {
            const float turn = -16.f + 16.f * static_cast<float>(k);
            // The cards turn by -16, 0 and 16 degrees about (64, 100), a point below them, which
            // spreads them like a hand of cards.
            Path card = Path::roundedRect(40, 22, 48, 70, 8).rotated({64, 100}, turn);
            p.shadow(card, 0, 3, 3, hex(0x000000, 0.45f));
            p.fill(card, Paint::vertical(22, hex(0x5C6BC0), 92, hex(0x283593)));
            p.stroke(card, 4, Paint::solid(hex(0xC5CAE9)));
        }
        bevelled(p, star5({64, 62}, 22), hex(0xFFC400), hex(0xA86B00), {3, 4, 0.6f, 0.25f, 0.35f, 1});
        // The red band goes over the lower ends of the cards, and its lighter strip along the top
        // comes after it.
        p.fillRoundedBox(22, 92, 84, 26, 8, Paint::solid(hex(0xF0433A)));
        p.fillRoundedBox(22, 92, 84, 8, 4, Paint::solid(hex(0xFF8A80)));
    });
    put("Badge", 128, 128, [](Painter& p) {
        disc(p, hex(0xF0433A));
        p.fillRoundedBox(56, 26, 16, 52, 7, Paint::solid(Color::white()));
        p.fillCircle({64, 96}, 9, Paint::solid(Color::white()));
    });
}
