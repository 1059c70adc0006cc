/*
 * Checks the art the game draws in code, from the registered sprites down to single pixels. The
 * ArtTest cases fill the shared SpriteLibrary through GameArt::registerAll, look pictures up by
 * their ArtPaths names and sample points well inside or outside a shape. The Painter tests draw on
 * small images whose coverage can be worked out by hand, and the last one covers text with and
 * without a usable font. Pixel rows count downwards from the top, and a pixel's centre lies half a
 * unit in from its corner.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>

#include "art/ArtPaths.h"
#include "art/GameArt.h"
#include "art/Painter.h"
#include "art/TextRasteriser.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"

namespace {

// Pixels are packed as red, green, blue, alpha from the highest byte to the lowest, so 0xFF0000FF
// is opaque red.
int alphaOf(std::uint32_t px) { return static_cast<int>(px & 255); }
int red(std::uint32_t px) { return static_cast<int>(px >> 24 & 255); }
int green(std::uint32_t px) { return static_cast<int>(px >> 16 & 255); }
int blue(std::uint32_t px) { return static_cast<int>(px >> 8 & 255); }

// The library is shared by the whole process, so it is emptied on both sides of a test; otherwise
// a missing registration could be hidden by pictures from an earlier one.
class ArtTest : public ::testing::Test {
protected:
    void SetUp() override { SpriteLibrary::clear(); }
    void TearDown() override { SpriteLibrary::clear(); }
};

// Uses EXPECT because ASSERT cannot leave a function that returns a value. The static empty image
// gives a missing path something valid to refer to. A reference to a found image is good only as
// long as the library keeps that sprite.
const PixelImage& image(const std::string& path) {
    const Sprite* s = SpriteLibrary::find(path);
    EXPECT_NE(s, nullptr) << path;
    static const PixelImage none;
    return s ? s->image : none;
}

}  // namespace

TEST_F(ArtTest, EveryNamedPathIsRegisteredAndHasVisiblePixels) {
    int count = GameArt::registerAll();
    const auto paths = ArtPaths::all();
    EXPECT_EQ(count, static_cast<int>(paths.size()));
    // A set drops repeats, so it comes out smaller than the list if two names share a path.
    std::set<std::string> unique(paths.begin(), paths.end());
    EXPECT_EQ(unique.size(), paths.size()) << "a path is named twice";
    for (const auto& path : paths) {
        const Sprite* s = SpriteLibrary::find(path);
        ASSERT_NE(s, nullptr) << path;
        ASSERT_GT(s->image.width, 0) << path;
        int opaque = 0;
        // Counts the pixels that are more than half opaque, so a picture of nothing but faint haze
        // would not pass.
        for (auto px : s->image.pixels) opaque += alphaOf(px) > 128;
        EXPECT_GT(opaque, 20) << path << " is nearly empty";
    }
    // The game's own spellings with backslashes find the same pictures.
    EXPECT_NE(SpriteLibrary::find("Sprites\\Guns\\GUN_BUFF"), nullptr);
    EXPECT_NE(SpriteLibrary::find("Sprites\\Item\\Heal"), nullptr);
    EXPECT_NE(SpriteLibrary::find("Sprites/SkillSpin/16"), nullptr);
    // Type 21 has no picture: it yields an empty path and no variants, so callers have to check
    // before looking it up.
    EXPECT_EQ(ArtPaths::brick(21), "");
    EXPECT_EQ(ArtPaths::brickVariantCount(21), 0);
}

TEST_F(ArtTest, RegisteringTwiceReplacesWithoutAddingCopies) {
    GameArt::registerAll();
    auto first = SpriteLibrary::paths();
    const Sprite* square = SpriteLibrary::find(ArtPaths::brick(0));
    // Revision and pixels are copied now because the second registration changes this same object;
    // read later through the pointer, they would be compared with themselves.
    auto revision = square->revision;
    auto pixels = square->image.pixels;
    GameArt::registerAll();
    EXPECT_EQ(SpriteLibrary::paths(), first);
    const Sprite* again = SpriteLibrary::find(ArtPaths::brick(0));
    EXPECT_EQ(again, square) << "the sprite object is reused, so renderers holding it stay valid";
    EXPECT_EQ(again->revision, revision + 1);
    EXPECT_EQ(again->image.pixels, pixels) << "drawing is deterministic";
}

TEST_F(ArtTest, SquareBrickIsNeutralInsideAndClearAtTheCorner) {
    GameArt::registerAll();
    const PixelImage& img = image(ArtPaths::brick(0));
    // The coordinates below rely on this size: 60 is the middle and 119 the last row and column.
    ASSERT_EQ(img.width, 120);
    std::uint32_t centre = img.at(60, 60);
    EXPECT_EQ(alphaOf(centre), 255);
    // Light, and grey (no hue) so a tint multiplies cleanly.
    EXPECT_GT(red(centre), 200);
    // Equal channels mean grey; a difference of up to 8 out of 255 is let through.
    EXPECT_LE(std::abs(red(centre) - blue(centre)), 8);
    EXPECT_LE(std::abs(red(centre) - green(centre)), 8);
    EXPECT_EQ(alphaOf(img.at(0, 0)), 0);
    EXPECT_EQ(alphaOf(img.at(119, 119)), 0);
    EXPECT_EQ(alphaOf(img.at(6, 6)), 0) << "rounded corner";
    // Lighter top bevel than bottom edge.
    EXPECT_GT(red(img.at(60, 9)), red(img.at(60, 110)));
}

TEST_F(ArtTest, TriangleVariantsLeaveTheHalfAcrossTheRightAngleEmpty) {
    GameArt::registerAll();
    // Right angle bottom-left, bottom-right, top-right, top-left: the solid and empty quarters.
    struct Case {
        int variant;
        int solidX, solidY, emptyX, emptyY;
    };
    // Each pair mirrors one point across the diagonal. Variant 0 has its right angle at the bottom
    // left, so (25, 95) is solid and (95, 25) is empty.
    for (const Case& c : {Case{0, 25, 95, 95, 25}, Case{1, 95, 95, 25, 25}, Case{2, 95, 25, 25, 95}, Case{3, 25, 25, 95, 95}}) {
        // Both triangle types are checked against the same table, so they must keep the same order
        // of orientations.
        for (int type : {1, 16}) {
            const PixelImage& img = image(ArtPaths::brick(type, c.variant));
            EXPECT_EQ(alphaOf(img.at(c.solidX, c.solidY)), 255) << type << "/" << c.variant;
            EXPECT_EQ(alphaOf(img.at(c.emptyX, c.emptyY)), 0) << type << "/" << c.variant;
        }
    }
    // The two-shield square's last variants are the triangle shield's first pictures.
    EXPECT_EQ(image(ArtPaths::brick(15, 2)).pixels, image(ArtPaths::brick(16, 0)).pixels);
    // The offset is two: variants 2 and 3 of type 15 match 0 and 1 of type 16, pixel for pixel.
    EXPECT_EQ(image(ArtPaths::brick(15, 3)).pixels, image(ArtPaths::brick(16, 1)).pixels);
}

TEST_F(ArtTest, ShieldOverlaysSitOnTheirSide) {
    GameArt::registerAll();
    // Side 0 bottom, 1 right, 2 top, 3 left: the rail covers that edge's middle and not the opposite one.
    struct Case {
        int variant, onX, onY, offX, offY;
    };
    // The sample points lie 10 px from an edge, at its middle. Side 0 is therefore looked for at
    // (60, 110) and must leave (60, 10) clear.
    for (const Case& c : {Case{0, 60, 110, 60, 10}, Case{1, 110, 60, 10, 60}, Case{2, 60, 10, 60, 110}, Case{3, 10, 60, 110, 60}}) {
        const PixelImage& box = image(ArtPaths::shieldBox(14, c.variant));
        EXPECT_GT(alphaOf(box.at(c.onX, c.onY)), 200) << c.variant;
        EXPECT_EQ(alphaOf(box.at(c.offX, c.offY)), 0) << c.variant;
        EXPECT_EQ(alphaOf(box.at(60, 60)), 0) << "the number stays readable";
    }
}

TEST_F(ArtTest, BallsAreDistinct) {
    GameArt::registerAll();
    // Keyed by the pixels themselves, so two balls that look exactly the same count once and the
    // total falls short.
    std::set<std::vector<std::uint32_t>> seen;
    for (int t = 0; t < ArtPaths::ballTypeCount; ++t) {
        const Sprite* s = SpriteLibrary::find(ArtPaths::ball(t));
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(s->worldSize().x, 0.3f, 0.01f);
        seen.insert(s->image.pixels);
    }
    // Written as a number and not as ballTypeCount, so a change in the count of types is noticed
    // here.
    EXPECT_EQ(seen.size(), 17u);
}

TEST(Painter, PolygonCoverageIsExactOnStraightEdgesAndHalfOnADiagonal) {
    PixelImage img(20, 20);
    Painter p(img);
    // Covers x in [2.5, 10), y in [4, 12): full pixels inside, half a pixel on the left edge.
    p.fill(Path::rect(2.5f, 4, 7.5f, 8), Paint::solid(Color::rgb(255, 0, 0)));
    // Path::rect takes a corner and a size: 2.5 + 7.5 = 10 and 4 + 8 = 12. Column 10 and row 12
    // are the first ones outside and must stay empty.
    EXPECT_EQ(img.at(5, 6), 0xFF0000FFu);
    // Pixel 2 spans x 2 to 3 and the shape starts at 2.5, so half of 255 is expected, about 128.
    EXPECT_NEAR(alphaOf(img.at(2, 6)), 128, 2);
    EXPECT_EQ(alphaOf(img.at(10, 6)), 0);
    EXPECT_EQ(alphaOf(img.at(5, 3)), 0);
    EXPECT_EQ(alphaOf(img.at(5, 12)), 0);

    PixelImage tri(10, 10);
    Painter q(tri);
    q.fill(Path::polygon({{0, 0}, {10, 10}, {0, 10}}), Paint::solid(Color::white()));
    // The diagonal passes through pixel (5, 5): half covered; below-left full; above-right empty.
    EXPECT_NEAR(alphaOf(tri.at(5, 5)), 128, 10);
    EXPECT_EQ(alphaOf(tri.at(2, 7)), 255);
    EXPECT_EQ(alphaOf(tri.at(7, 2)), 0);
}

TEST(Painter, ConcavePolygonAndHolesFollowTheirFillRules) {
    PixelImage img(40, 40);
    Painter p(img);
    // An L shape: its notch must stay empty.
    p.fill(Path::polygon({{0, 0}, {20, 0}, {20, 20}, {40, 20}, {40, 40}, {0, 40}}), Paint::solid(Color::white()));
    // The notch lies within the shape's bounding box, so a fill that treated the outline as convex
    // would paint it.
    EXPECT_EQ(alphaOf(img.at(30, 10)), 0);
    EXPECT_EQ(alphaOf(img.at(10, 10)), 255);
    EXPECT_EQ(alphaOf(img.at(30, 30)), 255);

    PixelImage ring(40, 40);
    Painter r(ring);
    // The inner radius is 8 and the outer 16, so the centre stays clear and the corner pixel,
    // about 26 away, is outside.
    r.ring({20, 20}, 8, 16, Paint::solid(Color::white()));
    EXPECT_EQ(alphaOf(ring.at(20, 20)), 0) << "hole";
    EXPECT_EQ(alphaOf(ring.at(20, 8)), 255) << "band (y 8..9 lies 11.5 from the centre)";
    EXPECT_EQ(alphaOf(ring.at(1, 1)), 0);
}

TEST(Painter, CircleCoverageFollowsItsRadius) {
    PixelImage img(64, 64);
    Painter p(img);
    p.fillCircle({32, 32}, 20, Paint::solid(Color::white()));
    EXPECT_EQ(alphaOf(img.at(32, 32)), 255);
    EXPECT_EQ(alphaOf(img.at(32, 13)), 255);  // centre 18.5 from the middle
    EXPECT_EQ(alphaOf(img.at(32, 10)), 0);    // 21.5
    int edge = alphaOf(img.at(32, 12));       // pixel spans 19..20 from the centre: almost full
    EXPECT_GT(edge, 180);
    // Area check: the sum of coverage is pi r^2 within a percent.
    double area = 0;
    for (auto px : img.pixels) area += alphaOf(px) / 255.0;
    // The exact area is about 1256.6, so a tolerance of 12 is just under one percent. Edge pixels
    // add their fraction, which is why alpha is summed instead of counting painted pixels.
    EXPECT_NEAR(area, 3.14159265 * 400, 12);
}

TEST(Painter, GradientsReachTheirEndColours) {
    PixelImage img(101, 10);
    Painter p(img);
    // The ends sit on the centres of the first and last pixels, 0.5 and 100.5, so those two get
    // the pure colours. Pixel 50 has its centre at 50.5, exactly halfway.
    p.fill(Path::rect(0, 0, 101, 10), Paint::linear({0.5f, 0}, Color::rgb(255, 0, 0), {100.5f, 0}, Color::rgb(0, 0, 255)));
    EXPECT_EQ(img.at(0, 5), 0xFF0000FFu);
    EXPECT_EQ(img.at(100, 5), 0x0000FFFFu);
    EXPECT_NEAR(red(img.at(50, 5)), 128, 2);
    EXPECT_NEAR(blue(img.at(50, 5)), 128, 2);

    PixelImage rad(41, 41);
    Painter q(rad);
    // The middle is the centre of pixel 20, and pixel 0 has its centre exactly 20 away, on the
    // radius, so it must be fully black.
    q.fill(Path::rect(0, 0, 41, 41), Paint::radial({20.5f, 20.5f}, 20, Color::white(), Color::black()));
    EXPECT_EQ(rad.at(20, 20), 0xFFFFFFFFu);
    EXPECT_EQ(rad.at(0, 20), 0x000000FFu);
}

TEST(Painter, SourceOverBlendsStraightAlpha) {
    PixelImage img(4, 4);
    Painter p(img);
    p.fill(Path::rect(0, 0, 4, 4), Paint::solid(Color::rgb(0, 0, 255)));
    // Alpha 128 is about 0.502, so red becomes 255 * 0.502 = 128 and the blue below keeps the
    // other 127. The result stays opaque because the ground was.
    p.fill(Path::rect(0, 0, 4, 4), Paint::solid(Color::rgb(255, 0, 0, 128)));
    EXPECT_NEAR(red(img.at(1, 1)), 128, 2);
    EXPECT_NEAR(blue(img.at(1, 1)), 127, 2);
    EXPECT_EQ(alphaOf(img.at(1, 1)), 255);

    // Half-transparent over nothing keeps its colour and alpha.
    PixelImage clear(4, 4);
    Painter q(clear);
    q.fill(Path::rect(0, 0, 4, 4), Paint::solid(Color::rgb(0, 255, 0, 128)));
    // Colour is stored unmultiplied: green stays 255 and only alpha drops. Premultiplied storage
    // would give about 128 here.
    EXPECT_EQ(green(clear.at(2, 2)), 255);
    EXPECT_EQ(alphaOf(clear.at(2, 2)), 128);
}

TEST(Painter, StrokesAndGlowStayAroundTheirShape) {
    PixelImage img(40, 40);
    Painter p(img);
    // A width of 4 around y 20 covers 18 to 22, so row 19 is full and row 24 clear. The round cap
    // has radius 2 and ends at x 37, just short of pixel 38.
    p.line({5, 20}, {35, 20}, 4, Paint::solid(Color::white()));
    EXPECT_EQ(alphaOf(img.at(20, 19)), 255);
    EXPECT_EQ(alphaOf(img.at(20, 24)), 0);
    EXPECT_EQ(alphaOf(img.at(38, 20)), 0) << "round cap ends 2 px past the end";

    PixelImage g(40, 40);
    Painter q(g);
    q.glow(Path::circle({20, 20}, 6), Color::white(), 3);
    EXPECT_GT(alphaOf(g.at(20, 20)), 150);
    // This pixel's centre is about 8.5 from the middle, outside the circle of radius 6, so only
    // the glow can have reached it.
    EXPECT_GT(alphaOf(g.at(20, 28)), 0) << "the halo reaches past the edge";
    EXPECT_EQ(alphaOf(g.at(0, 0)), 0);
}

// The DISABLED_ prefix keeps this out of normal runs; it needs --gtest_also_run_disabled_tests. It
// is a tool for looking at the pictures and writes a PNG.
TEST(ArtSheet, DISABLED_WriteContactSheet) {
    SpriteLibrary::clear();
    auto start = std::chrono::steady_clock::now();
    GameArt::registerAll();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("registerAll: %.1f ms\n", ms);
    // ART_SHEET: output file; ART_SHEET_PREFIX, ART_SHEET_CELL, ART_SHEET_COLUMNS: a closer look at a family.
    const char* out = std::getenv("ART_SHEET");
    const char* prefix = std::getenv("ART_SHEET_PREFIX");
    const char* cell = std::getenv("ART_SHEET_CELL");
    const char* columns = std::getenv("ART_SHEET_COLUMNS");
    // Unset variables fall back to 12 columns, a cell size of 128 and no prefix.
    PixelImage sheet = GameArt::contactSheet(columns ? std::atoi(columns) : 12, cell ? std::atoi(cell) : 128, prefix ? prefix : "");
    EXPECT_GT(sheet.width, 0);
    EXPECT_TRUE(GameArt::savePng(sheet, out ? out : "/tmp/art_sheet.png"));
}

TEST(TextRasteriser, RendersWithTheBundledFontAndFailsSoftlyWithoutIt) {
    {
        TextRasteriser fonts;
        // The skip leaves the whole test, not just this block, so the checks for a missing font do
        // not run on such a machine either.
        if (!fonts.available()) GTEST_SKIP() << "DejaVu Sans Bold is not installed here";
        PixelImage eight = fonts.render("8", 40);
        ASSERT_GT(eight.width, 10);
        int ink = 0;
        for (auto px : eight.pixels) ink += alphaOf(px) > 200 && red(px) == 255 && blue(px) == 255;
        EXPECT_GT(ink, 100) << "white, opaque glyph pixels";
    }
    // Must exist before the font is opened, so that the message is caught.
    LogCapture log;
    TextRasteriser missing("/nonexistent/font.ttf");
    EXPECT_FALSE(missing.available());
    // Rendering without a font gives an image of width 0 and does not throw, so a caller can test
    // the size.
    EXPECT_EQ(missing.render("12", 30).width, 0);
    PixelImage img(32, 32);
    Painter p(img);
    EXPECT_FALSE(p.text(missing, "1", {16, 16}, 20, Color::white()));
    // ASSERT stops at the first painted pixel; EXPECT could report up to 1024 of them. Text that
    // cannot be drawn must leave the picture untouched.
    for (auto px : img.pixels) ASSERT_EQ(px, 0u);
    EXPECT_TRUE(log.contains("could not be opened"));
}
