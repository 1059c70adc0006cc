/*
 * Queues the paddle, clock and modes pictures. modes() calls job for each, which packs a drawing
 * into an ArtJob that makes its own image and Painter when it runs. The paddle's outline comes
 * from paddleShape, and its rim repeats the same arc, so both must be changed together.
 */
#include <cmath>
#include <numbers>

#include "art/ArtJob.h"
#include "art/ArtPaths.h"
#include "art/ArtStyle.h"
#include "art/GameArt.h"

using namespace ArtStyle;

namespace {
constexpr float pi = std::numbers::pi_v<float>;

// ppu is a parameter because the paddle passes 200 where the others pass 100. The remaining ArtJob
// fields keep their defaults.
ArtJob job(const std::string& name, int w, int h, float ppu, std::function<void(Painter&)> draw) {
    return {ArtPaths::modePicture(name),
            [w, h, draw = std::move(draw)] {
                PixelImage img(w, h);
                Painter p(img);
                draw(p);
                return img;
            },
            ppu};
}

// Takes the whole symbol as one path, so its parts share one shadow and none falls on a neighbour.
void whiteGlyph(Painter& p, const Path& shape) {
    p.shadow(shape, 0, 3, 2, hex(0x000000, 0.45f));
    p.fill(shape, Paint::solid(Color::white()));
}

/// The paddle: a bar whose top is the arc of its collider (20 degrees each side of upright), so
/// the picture shows where a ball will be sent.
Path paddleShape() {
    constexpr float halfWidth = 160, top = 6, edge = 20.f * pi / 180.f;
    // The radius for which 20 degrees spans half the width: 160 / sin 20 is about 467.8, which
    // puts the centre at y 473.8, far below the canvas.
    const float r = halfWidth / std::sin(edge);
    const float cy = top + r;
    std::vector<Vector2> corners{{170 - halfWidth, 64}};
    // Nine points, 5 degrees apart, from about (10, 34.2) through the top at (170, 6) to (330,
    // 34.2).
    for (int k = 0; k <= 8; ++k) {
        const float a = -edge + 2.f * edge * static_cast<float>(k) / 8.f;
        corners.push_back({170 + r * std::sin(a), cy - r * std::cos(a)});
    }
    corners.push_back({170 + halfWidth, 64});
    return Path::roundedPolygon(corners, 10);
}
}  // namespace

void GameArt::modes(std::vector<ArtJob>& jobs) {
    jobs.push_back(job("Paddle", 340, 72, 200, [](Painter& p) {
        const Path body = paddleShape();
        p.shadow(body, 0, 4, 4, hex(0x000000, 0.55f));
        bevelled(p, body, hex(0x2F8CF0), hex(0x0D3A78), {4, 8, 0.5f, 0.3f, 0.3f, 1});
        // The lit rim along the top is the part that plays.
        Path rim;
        // Dots of radius 2.2 every 4 pixels overlap into one line, 5 pixels below the paddle's
        // edge. At x 24 the angle is about -18.2 degrees and the edge lies at y 29.4. The numbers
        // 170, 160, 6 and 20 repeat those of paddleShape.
        for (float x = 24; x < 316; x += 4) {
            const float a = std::asin((x - 170) / (160 / std::sin(20.f * pi / 180.f)));
            const float y = 6 + 160 / std::sin(20.f * pi / 180.f) * (1 - std::cos(a));
            rim.add(Path::circle({x, y + 5}, 2.2f));
        }
        // Filled as one path, so the overlaps do not get brighter than the rest.
        p.fill(rim, Paint::solid(hex(0xB3E5FC)), 0.8f);
    }));
    jobs.push_back(job("Clock", 96, 96, 100, [](Painter& p) {
        Path watch = Path::ring({48, 54}, 26, 35);
        watch.add(Path::roundedRect(40, 6, 16, 10, 3));
        watch.add(Path::roundedRect(45, 14, 6, 8, 2));
        watch.add(Path::polygon({{46, 56}, {50, 56}, {51, 30}, {45, 30}}));
        watch.add(Path::circle({48, 54}, 5));
        whiteGlyph(p, watch);
    }));
    jobs.push_back(job("Modes", 96, 96, 100, [](Painter& p) {
        Path g = Path::circle({34, 30}, 12);
        g.add(Path::circle({64, 44}, 12));
        g.add(Path::roundedRect(14, 70, 68, 14, 7));
        whiteGlyph(p, g);
    }));
}
