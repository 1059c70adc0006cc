/*
 * Paints the icon back to front on one square image: board, bricks, ball path, ball and gun, so
 * later shapes cover earlier ones. Positions scale from a 64-unit grid, while line widths are held
 * at one pixel or more.
 */
#include "art/AppIcon.h"

#include "art/ArtStyle.h"
#include "art/Painter.h"

PixelImage AppIcon::draw(int size) {
    PixelImage image(size, size);
    Painter p(image);
    const float s = static_cast<float>(size);
    const float u = s / 64.f;  // the design is laid out on a 64-unit grid
    const bool small = size < 48;

    const Path board = Path::roundedRect(2 * u, 2 * u, 60 * u, 60 * u, 12 * u);
    p.fill(board, Paint::vertical(2 * u, ArtStyle::hex(0x2b3a67), 62 * u, ArtStyle::hex(0x141b33)));
    p.stroke(board, std::max(1.f, 1.5f * u), Paint::solid(ArtStyle::hex(0x0b1022)));

    ArtStyle::Bevel bevel;
    bevel.outline = std::max(1.f, 1.6f * u);
    // At 32 px a 3-unit band would be 1.5 pixels. Zero makes bevelled() skip the band and gloss
    // steps.
    bevel.band = small ? 0 : 3 * u;
    bevel.gloss = small ? 0 : 0.22f;
    const float brick = 15 * u;
    const std::uint32_t colours[3] = {0xff5a5f, 0xffc93c, 0x3ec1d3};
    for (int i = 0; i < 3; ++i) {
        // Left edges fall at 8, 25 and 42 units, leaving 2-unit gaps between the 15-unit bricks.
        const float x = (8 + 17 * static_cast<float>(i)) * u;
        const float y = (i == 1 ? 8 : 13) * u;
        ArtStyle::bevelled(p, Path::roundedRect(x, y, brick, brick, 3 * u), ArtStyle::hex(colours[i]), bevel);
    }

    // The ball's path from the gun, off the right wall, into the middle brick.
    const Color trail = ArtStyle::hex(0xffffff, 0.55f);
    p.line({32 * u, 50 * u}, {50 * u, 34 * u}, std::max(1.f, 1.8f * u), Paint::solid(trail));
    p.line({50 * u, 34 * u}, {38 * u, 25 * u}, std::max(1.f, 1.8f * u), Paint::solid(trail));
    ArtStyle::sphere(p, {38 * u, 25 * u}, 4.2f * u, ArtStyle::hex(0xf5f7ff));

    // The gun: a bevelled dome with its barrel.
    ArtStyle::bevelled(p, Path::roundedRect(28.5f * u, 44 * u, 7 * u, 10 * u, 2 * u), ArtStyle::hex(0x9aa7c7), bevel);
    // Drawn after the barrel to hide its lower end: the dome's top is at 48 units, the barrel's
    // bottom at 54.
    ArtStyle::bevelled(p, Path::circle({32 * u, 55 * u}, 7 * u), ArtStyle::hex(0x6c7cff), bevel);
    return image;
}
