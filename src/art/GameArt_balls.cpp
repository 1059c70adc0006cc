/*
 * Queues the ball sprites and two versions of each skill picture, one with a reach label and one
 * without. Both kinds rely on BallArt::draw, with the skill number passed as the ball type; skill
 * 0 gets its own aiming scene instead. Skill pictures start with a gold-rimmed card, and the motif
 * and label are painted over it.
 */
#include "art/ArtJob.h"
#include "art/ArtPaths.h"
#include "art/ArtStyle.h"
#include "art/BallArt.h"
#include "art/GameArt.h"
#include "art/TextRasteriser.h"

using namespace ArtStyle;

namespace {

constexpr int ballSize = 64;
constexpr float ballPpu = ballSize / 0.3f;  // 0.3 world units across
constexpr int skillSize = 160;

void frame(Painter& p) {
    Path card = Path::roundedRect(6, 6, skillSize - 12, skillSize - 12, 26);
    p.shadow(card, 0, 4, 4, hex(0x000000, 0.5f));
    // The fill and rim use fixed coordinates for a 160 pixel picture: 6 and 154 are the card's top
    // and bottom, so changing skillSize means changing them too.
    p.fill(card, Paint::radial({80, 70}, 100, hex(0x3B4A7A), hex(0x161C33)));
    p.stroke(card, 7, Paint::vertical(6, hex(0xFFE082), 154, hex(0xC77800)));
    p.stroke(Path::roundedRect(13, 13, skillSize - 26, skillSize - 26, 20), 2, Paint::solid(Color::white()), 0.25f);
}

// Skill 0: the longer aiming guide, a dotted path rising from a gun.
void aimPicture(Painter& p) {
    for (int k = 0; k < 7; ++k) {
        // As t goes from 0 to 1 the dots climb from (48, 124) to (110, 32), shrinking from radius
        // 7 to 4.5 and fading to 0.65.
        float t = k / 6.f;
        Vector2 at{48 + 62 * t, 124 - 92 * t};
        p.fillCircle(at, 7 - 2.5f * t, Paint::solid(Color::white()), 1 - 0.35f * t);
    }
    // The 34 degrees match the lean of the dotted path from vertical, atan(62 / 92).
    p.fill(arrowUp({116, 36}, 30, 30).rotated({116, 36}, 34), Paint::solid(hex(0xFFEB3B)));
    // Drawn last so that the ball covers the start of the path.
    sphere(p, {42, 128}, 14, hex(0xF2F4F8));
}

void label(Painter& p, const TextRasteriser& fonts, const std::string& text) {
    if (text.empty()) return;
    // The right edge stays at 144 while the pill grows to the left: one character makes it 38
    // wide, three make it 70.
    float w = 22.f + 16.f * static_cast<float>(text.size());
    Path pill = Path::roundedRect(skillSize - 16 - w, skillSize - 50, w, 34, 17);
    p.fill(pill, Paint::vertical(skillSize - 50, hex(0xFF7043), skillSize - 16, hex(0xD84315)));
    p.stroke(pill, 3, Paint::solid(Color::white()), 0.9f);
    p.text(fonts, text, {skillSize - 16 - w / 2, skillSize - 33}, 24, Color::white(), 2, hex(0x5D1A00));
}

}  // namespace

void GameArt::balls(std::vector<ArtJob>& jobs, const TextRasteriser& fonts) {
    // The lambdas run after this function returns, so they copy this pointer and their loop
    // values; the rasteriser itself must live until the jobs are done.
    const TextRasteriser* text = &fonts;
    for (int type = 0; type < ArtPaths::ballTypeCount; ++type)
        jobs.push_back({ArtPaths::ball(type), [type, text] {
                            PixelImage img(ballSize, ballSize);
                            Painter p(img);
                            // A radius of 28 in a 64 pixel image leaves 4 pixels around the ball
                            // for its glow and shadow.
                            BallArt::draw(p, type, p.centre(), ballSize * 0.5f - 4, *text);
                            return img;
                        },
                        ballPpu});
    for (int skill = 0; skill < ArtPaths::skillCount; ++skill)
        for (bool tagged : {true, false})
            jobs.push_back({tagged ? ArtPaths::skillSpin(skill) : ArtPaths::skillBadge(skill), [skill, text, tagged] {
                                PixelImage img(skillSize, skillSize);
                                Painter p(img);
                                frame(p);
                                if (skill == 0)
                                    aimPicture(p);
                                else
                                    BallArt::draw(p, skill, {80, tagged ? 76.f : 80.f}, tagged ? 48.f : 56.f, *text);
                                if (tagged) label(p, *text, BallArt::skillLabel(skill));
                                return img;
                            }});
}
