#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"

namespace {
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, Rgb c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

// Screen 540x960, camera 8 units tall (60 pixels per unit, origin at (270, 480)), and a canvas
// whose reference resolution is the screen, so one reference pixel is one screen pixel.
struct PolishFixture : ::testing::Test {
    Engine engine;
    RenderSystem* renderer = engine.addSystem(std::make_unique<RenderSystem>());
    GameObject* canvas = nullptr;

    void SetUp() override {
        ASSERT_TRUE(renderer->ready());
        GameObject::create("Main Camera")->addComponent<Camera>()->backgroundColor = Color::black();
        canvas = GameObject::create("Canvas");
        canvas->addComponent<Canvas>()->referenceResolution = {540, 960};
    }
    void TearDown() override { SpriteLibrary::clear(); }

    // The frame as written to PNG and decoded again; pixels are read from the decoded picture.
    struct Frame {
        SDL_Surface* surface = nullptr;
        ~Frame() { SDL_FreeSurface(surface); }
        Rgb at(int x, int y) const {
            auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            return {p[0], p[1], p[2]};
        }
    };
    std::unique_ptr<Frame> shoot() {
        engine.runFrames(1);
        std::string path =
            (std::filesystem::temp_directory_path() / ("zintaro_polish_" + std::to_string(::getpid()) + ".png")).string();
        EXPECT_TRUE(renderer->screenshot(path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        std::filesystem::remove(path);
        auto f = std::make_unique<Frame>();
        if (loaded) {
            f->surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
        return f;
    }

    GameObject* uiBox(const std::string& name, Vector2 size) {
        GameObject* g = GameObject::create(name, canvas);
        g->addComponent<RectTransform>()->sizeDelta = size;
        return g;
    }
};

constexpr std::uint32_t rgba(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) << 24 | static_cast<std::uint32_t>(g) << 16 | static_cast<std::uint32_t>(b) << 8 | 255u;
}

// 48x48 with a 16-pixel border on every side: corners blue with an 8x8 red square at the outer
// corner, edges green, centre white. Stretching moves the red/blue boundary; slicing must not.
const Sprite* framedSprite(float pixelsPerUnit) {
    PixelImage img(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            bool borderX = x < 16 || x >= 32, borderY = y < 16 || y >= 32;
            bool outerX = x < 8 || x >= 40, outerY = y < 8 || y >= 40;
            img.at(x, y) = borderX && borderY ? (outerX && outerY ? rgba(255, 0, 0) : rgba(0, 0, 255))
                           : borderX || borderY ? rgba(0, 255, 0)
                                                : rgba(255, 255, 255);
        }
    Sprite* s = SpriteLibrary::add("Test/Framed", std::move(img), pixelsPerUnit);
    for (float& b : s->border) b = 16;
    return s;
}

// What a sliced frame shows at a screen rectangle [x0, x1) x [y0, y1) whose corners are 16 pixels.
struct Probe {
    int dx, dy;  // from the named corner, inwards
    Rgb want;
};
void expectSlicedFrame(const PolishFixture::Frame& f, int x0, int y0, int x1, int y1, const std::string& what) {
    SCOPED_TRACE(what);
    const Rgb red{255, 0, 0}, blue{0, 0, 255}, green{0, 255, 0}, white{255, 255, 255};
    const Probe corner[] = {{3, 3, red}, {12, 3, blue}, {3, 12, blue}, {12, 12, blue}, {24, 3, green}, {3, 24, green}};
    for (const Probe& p : corner) {
        EXPECT_EQ(f.at(x0 + p.dx, y0 + p.dy), p.want) << "top-left +" << p.dx << ",+" << p.dy;
        EXPECT_EQ(f.at(x1 - 1 - p.dx, y1 - 1 - p.dy), p.want) << "bottom-right -" << p.dx << ",-" << p.dy;
        EXPECT_EQ(f.at(x1 - 1 - p.dx, y0 + p.dy), p.want) << "top-right";
        EXPECT_EQ(f.at(x0 + p.dx, y1 - 1 - p.dy), p.want) << "bottom-left";
    }
    EXPECT_EQ(f.at((x0 + x1) / 2, (y0 + y1) / 2), white) << "centre";
    EXPECT_EQ(f.at((x0 + x1) / 2, y0 + 3), green) << "top edge";
}

// Rows [y0, y1) holding a pixel brighter than `level` in the red channel within [x0, x1),
// grouped into bands of consecutive rows.
std::vector<std::pair<int, int>> brightBands(const PolishFixture::Frame& f, int x0, int x1, int y0, int y1, int level = 128) {
    std::vector<std::pair<int, int>> bands;
    for (int y = y0; y < y1; ++y) {
        bool lit = false;
        for (int x = x0; x < x1 && !lit; ++x) lit = f.at(x, y).r > level;
        if (!lit) continue;
        if (!bands.empty() && bands.back().second == y) bands.back().second = y + 1;
        else bands.push_back({y, y + 1});
    }
    return bands;
}
}  // namespace

TEST_F(PolishFixture, SlicedPicturesKeepTheirCornersAtEverySize) {
    const Sprite* framed = framedSprite(100);
    auto* img = uiBox("panel", {200, 200})->addComponent<Image>();
    img->sprite = framed;

    // Centred boxes: 200x200 spans (170, 380)-(370, 580); 400x300 spans (70, 330)-(470, 630).
    auto small = shoot();
    ASSERT_NE(small->surface, nullptr);
    expectSlicedFrame(*small, 170, 380, 370, 580, "image 200x200");
    img->gameObject()->getComponent<RectTransform>()->sizeDelta = {400, 300};
    auto large = shoot();
    expectSlicedFrame(*large, 70, 330, 470, 630, "image 400x300");
    EXPECT_EQ(small->at(182, 383), large->at(82, 333)) << "the same corner pixel at both sizes";

    // Stretched, the red outer square grows with the box: the probe 12 pixels in turns red.
    img->sliced = false;
    auto stretched = shoot();
    EXPECT_EQ(stretched->at(82, 333), (Rgb{255, 0, 0}));

    // Filled images stay stretched even with a border; fill still cuts the picture.
    img->sliced = true;
    img->filled = true;
    img->fillAmount = 0.5f;
    auto filled = shoot();
    EXPECT_EQ(filled->at(82, 333), (Rgb{255, 0, 0}));
    EXPECT_EQ(filled->at(400, 480), (Rgb{0, 0, 0})) << "right half unfilled";
}

TEST_F(PolishFixture, SlicedImageIsTintedAndShrinksBordersThatDoNotFit) {
    auto* img = uiBox("panel", {200, 200})->addComponent<Image>();
    img->sprite = framedSprite(100);
    img->color = Color::rgb(255, 255, 0);
    auto tinted = shoot();
    EXPECT_EQ(tinted->at(173, 383), (Rgb{255, 0, 0}));
    EXPECT_EQ(tinted->at(270, 480), (Rgb{255, 255, 0})) << "white centre tinted yellow";
    EXPECT_EQ(tinted->at(182, 383), (Rgb{0, 0, 0})) << "blue corner tinted to black";

    // 20x20 is narrower than both borders (32): the corners halve and nothing spills outside.
    img->color = Color::white();
    img->gameObject()->getComponent<RectTransform>()->sizeDelta = {20, 20};
    auto tiny = shoot();
    EXPECT_EQ(tiny->at(261, 471), (Rgb{255, 0, 0}));
    EXPECT_EQ(tiny->at(278, 488), (Rgb{255, 0, 0}));
    EXPECT_EQ(tiny->at(258, 468), (Rgb{0, 0, 0}));
    EXPECT_EQ(tiny->at(281, 491), (Rgb{0, 0, 0}));
}

TEST_F(PolishFixture, SpriteRendererWithASizeDrawsSliced) {
    // 60 pixels per unit on the sprite and on the screen: corners stay 16 screen pixels.
    GameObject* g = GameObject::create("plate");
    auto* sr = g->addComponent<SpriteRenderer>();
    sr->sprite = framedSprite(60);
    sr->size = {4, 3};  // 240x180 pixels around (270, 480)
    auto f = shoot();
    ASSERT_NE(f->surface, nullptr);
    expectSlicedFrame(*f, 150, 390, 390, 570, "sprite renderer 4x3");
    sr->flipX = true;  // a symmetric frame looks the same mirrored
    auto mirrored = shoot();
    expectSlicedFrame(*mirrored, 150, 390, 390, 570, "mirrored");

    // Without a size the sprite draws at its own size, unsliced: 48x48 pixels.
    sr->size = {0, 0};
    sr->flipX = false;
    auto natural = shoot();
    EXPECT_EQ(natural->at(249, 459), (Rgb{255, 0, 0}));
    EXPECT_EQ(natural->at(245, 459), (Rgb{0, 0, 0}));
}

TEST_F(PolishFixture, TextWrapsAtWordsToItsBoxAndStaysCentredAsABlock) {
    struct Case {
        const char* text;
        bool wrap;
        size_t lines;
    };
    const Case cases[] = {
        {"HHHH HHHH", true, 2},   // each word fits 240 pixels, both do not
        {"HHHH HHHH", false, 1},  // unwrapped the line runs past the box
        {"HH\nHH", false, 2},     // newlines break either way
        {"HH", true, 1},
    };
    GameObject* box = uiBox("label", {240, 400});  // (150, 280)-(390, 680)
    auto* t = box->addComponent<Text>();
    t->fontSize = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        t->text = c.text;
        t->wrap = c.wrap;
        auto f = shoot();
        ASSERT_NE(f->surface, nullptr);
        auto bands = brightBands(*f, 0, 540, 200, 760);
        ASSERT_EQ(bands.size(), c.lines);
        float middle = (bands.front().first + bands.back().second) * 0.5f;
        EXPECT_NEAR(middle, 480, 8) << "block centred in the box";
        if (c.lines == 2) {
            EXPECT_GT(bands[1].first - bands[0].second, 5) << "a gap between the lines";
        }
        bool overflow = brightBands(*f, 0, 150, 200, 760).size() + brightBands(*f, 390, 540, 200, 760).size() > 0;
        EXPECT_EQ(overflow, !c.wrap && c.lines == 1) << "glyphs outside the box";
    }
}

TEST_F(PolishFixture, WorldTextWrapsOnlyWhenGivenAWidth) {
    GameObject* g = GameObject::create("sign");
    auto* t = g->addComponent<Text>();
    t->text = "HHHH HHHH";
    t->fontSize = 100;  // one unit = 60 pixels tall
    auto one = shoot();
    EXPECT_EQ(brightBands(*one, 0, 540, 300, 660).size(), 1u) << "a point has no width to wrap at";
    t->wrapWidth = 400;  // four units
    auto two = shoot();
    EXPECT_EQ(brightBands(*two, 0, 540, 300, 660).size(), 2u);
}

TEST_F(PolishFixture, BestFitShrinksTheTextIntoItsBox) {
    auto* t = uiBox("score", {400, 60})->addComponent<Text>();  // rows 450..510
    t->text = "88";
    t->fontSize = 200;
    auto big = shoot();
    auto bigBands = brightBands(*big, 0, 540, 300, 660);
    ASSERT_EQ(bigBands.size(), 1u);
    EXPECT_GT(bigBands[0].second - bigBands[0].first, 100);
    t->bestFit = true;
    auto fitted = shoot();
    auto bands = brightBands(*fitted, 0, 540, 300, 660);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_GE(bands[0].first, 450);
    EXPECT_LE(bands[0].second, 510);
    EXPECT_GT(bands[0].second - bands[0].first, 25) << "shrunk only as far as needed";
}

TEST_F(PolishFixture, ShadowIsAnOffsetCopyUnderTheText) {
    auto* t = uiBox("title", {500, 300})->addComponent<Text>();
    t->text = "H";
    t->fontSize = 200;
    t->color = Color::white();
    auto countShifted = [&](const PolishFixture::Frame& f, int dx, int dy, int& glyph, int& under, int& redAnywhere) {
        glyph = under = redAnywhere = 0;
        for (int y = 300; y < 660; ++y)
            for (int x = 100; x < 440; ++x) {
                Rgb p = f.at(x, y);
                bool red = p.r > 200 && p.g < 40 && p.b < 40;
                if (red) ++redAnywhere;
                if (p.r > 240 && p.g > 240 && p.b > 240) {
                    ++glyph;
                    Rgb q = f.at(x + dx, y + dy);
                    if (q == Rgb{255, 0, 0} || (q.r > 240 && q.g > 240)) ++under;
                }
            }
    };
    int glyph = 0, under = 0, red = 0;
    auto plain = shoot();
    countShifted(*plain, 12, 12, glyph, under, red);
    EXPECT_EQ(red, 0) << "no shadow unless enabled";

    t->shadow.enabled = true;
    t->shadow.color = Color::rgb(255, 0, 0);
    t->shadow.offset = {12, -12};  // right and down on the screen
    auto shadowed = shoot();
    countShifted(*shadowed, 12, 12, glyph, under, red);
    ASSERT_GT(glyph, 500);
    EXPECT_GT(red, 500);
    EXPECT_GT(under, glyph * 95 / 100) << "every glyph pixel has the shadow (or the glyph) 12 pixels right and down";
    int wrongSide = 0;
    for (int y = 300; y < 660; ++y)
        for (int x = 100; x < 440; ++x)
            if (shadowed->at(x, y) == Rgb{255, 0, 0} && plain->at(x - 12, y - 12).r < 100) ++wrongSide;
    EXPECT_EQ(wrongSide, 0) << "shadow pixels come only from glyph pixels up and left of them";

    t->color = Color::white().withAlpha(0);
    auto hidden = shoot();
    countShifted(*hidden, 12, 12, glyph, under, red);
    EXPECT_EQ(red, 0) << "a hidden text hides its shadow";
}
