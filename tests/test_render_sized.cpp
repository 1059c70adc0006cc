// Sprites drawn from copies shrunk to their on-screen size, what is skipped off screen, and the
// unseen draw of a freshly built scene.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelScaler.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr std::uint32_t rgba(int r, int g, int b, int a = 255) {
    return static_cast<std::uint32_t>(r) << 24 | static_cast<std::uint32_t>(g) << 16 | static_cast<std::uint32_t>(b) << 8 |
           static_cast<std::uint32_t>(a);
}
int channelOf(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// A shaded ball with a soft edge, as the game's ball pictures are: 64 pixels across.
PixelImage shadedBall(int size) {
    PixelImage img(size, size);
    const float c = (size - 1) * 0.5f, radius = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x - c, y - c);
            const float cover = std::clamp(radius - d, 0.f, 1.f);
            const int shade = static_cast<int>(230 - 120 * d / radius);
            img.at(x, y) = rgba(shade, shade / 2, 255 - shade, static_cast<int>(cover * 255));
        }
    return img;
}

// Screen 540x960 with an 8-unit camera: 60 pixels per world unit, origin at (270, 480).
struct SizedFixture : ::testing::Test {
    Engine engine;
    RenderSystem* renderer = engine.addSystem(std::make_unique<RenderSystem>());

    void SetUp() override {
        ASSERT_TRUE(renderer->ready());
        GameObject::create("Main Camera")->addComponent<Camera>()->backgroundColor = Color::black();
    }
    SpriteRenderer* sprite(const Sprite* s, Vector2 at, Vector2 size) {
        GameObject* g = GameObject::create("s");
        g->transform().localPosition = at;
        auto* sr = g->addComponent<SpriteRenderer>();
        sr->sprite = s;
        sr->size = size;
        return sr;
    }
    // The frame's pixels in a square around the screen's centre, as 0xRRGGBBAA.
    std::vector<std::uint32_t> centre(int half) {
        std::vector<std::uint32_t> out;
        for (int y = 480 - half; y < 480 + half; ++y)
            for (int x = 270 - half; x < 270 + half; ++x) out.push_back(renderer->readPixel(x, y));
        return out;
    }
};
}  // namespace

TEST(PixelScalerMaths, AveragesCoveredAreasInPremultipliedAlpha) {
    // Opaque red beside fully transparent (but green-coloured) pixels: the halved picture is red at
    // half cover, with no green bleeding in from the invisible pixels.
    PixelImage img(4, 2);
    for (int y = 0; y < 2; ++y) {
        img.at(0, y) = img.at(2, y) = rgba(255, 0, 0);
        img.at(1, y) = img.at(3, y) = rgba(0, 255, 0, 0);
    }
    PixelImage half = PixelScaler::downscale(img, 2, 1);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    for (int x = 0; x < 2; ++x) {
        EXPECT_EQ(channelOf(half.at(x, 0), 24), 255);
        EXPECT_EQ(channelOf(half.at(x, 0), 16), 0);
        EXPECT_NEAR(channelOf(half.at(x, 0), 0), 128, 1);
    }
    // Three pixels into two: each output takes one and a half source pixels.
    PixelImage ramp(3, 1);
    ramp.at(0, 0) = rgba(0, 0, 0);
    ramp.at(1, 0) = rgba(90, 90, 90);
    ramp.at(2, 0) = rgba(180, 180, 180);
    PixelImage two = PixelScaler::downscale(ramp, 2, 1);
    EXPECT_EQ(channelOf(two.at(0, 0), 24), 30);   // (0 * 1 + 90 * 0.5) / 1.5
    EXPECT_EQ(channelOf(two.at(1, 0), 24), 150);  // (90 * 0.5 + 180 * 1) / 1.5
    // Never larger than the source.
    PixelImage same = PixelScaler::downscale(ramp, 9, 4);
    EXPECT_EQ(same.width, 3);
    EXPECT_EQ(same.height, 1);
    EXPECT_EQ(same.pixels, ramp.pixels);
}

TEST_F(SizedFixture, ShrunkCopyDrawsTheSamePictureAsTheFullTexture) {
    // 64 texels drawn on 28 pixels (0.4667 units at 60 px per unit), as a ball is in the window.
    const Sprite* s = SpriteLibrary::add("Test/Sized/Ball", shadedBall(64));
    sprite(s, {0, 0}, {28.f / 60, 28.f / 60});
    engine.runFrames(1);  // first sight: drawn scaled from the full texture
    EXPECT_EQ(renderer->sizedTextureCount(), 0u);
    const std::vector<std::uint32_t> scaled = centre(16);
    engine.runFrames(1);  // asked for at this size again: drawn from a 28-pixel copy
    EXPECT_EQ(renderer->sizedTextureCount(), 1u);
    const std::vector<std::uint32_t> shrunk = centre(16);

    // The shrunk copy averages where the scaled copy picks single texels, so edges may differ a
    // little; the picture may not: same place, same size, same colours.
    double total = 0;
    int covered[2] = {0, 0};
    for (std::size_t i = 0; i < scaled.size(); ++i) {
        for (int shift : {24, 16, 8}) total += std::abs(channelOf(scaled[i], shift) - channelOf(shrunk[i], shift));
        covered[0] += channelOf(scaled[i], 24) + channelOf(scaled[i], 8) > 0;
        covered[1] += channelOf(shrunk[i], 24) + channelOf(shrunk[i], 8) > 0;
    }
    EXPECT_LT(total / (scaled.size() * 3), 4.0);
    EXPECT_NEAR(covered[0], covered[1], 40);  // of about 615 pixels inside the ball
    EXPECT_GT(covered[1], 500);
    // The centre pixel is the ball's own middle colour either way.
    const std::uint32_t mid = renderer->readPixel(270, 480);
    EXPECT_NEAR(channelOf(mid, 24), 230, 12);
}

TEST_F(SizedFixture, TurnedSpritesDrawFromATurnedCopyWithTheSamePicture) {
    // Red on the left, blue on the right: the halves show where the picture points.
    PixelImage img(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) img.at(x, y) = x < 20 ? rgba(255, 0, 0) : rgba(0, 0, 255);
    const Sprite* s = SpriteLibrary::add("Test/Sized/Halves", img);
    SpriteRenderer* sr = sprite(s, {0, 0}, {0.4f, 0.4f});  // 24 pixels
    struct Case {
        float degrees;
        Vector2 redSide;  // screen direction from the centre where red shows
    } cases[] = {{90, {0, 1}}, {-90, {0, -1}}, {180, {1, 0}}, {33, {-0.84f, 0.54f}}};
    for (const Case& c : cases) {
        sr->transform().localEulerAngles = {0, 0, c.degrees};
        engine.runFrames(1);  // the renderer's own turn (or a copy already made for this angle)
        const std::vector<std::uint32_t> turned = centre(18);
        engine.runFrames(1);
        const std::vector<std::uint32_t> copied = centre(18);
        double total = 0;
        for (std::size_t i = 0; i < turned.size(); ++i)
            for (int shift : {24, 16, 8}) total += std::abs(channelOf(turned[i], shift) - channelOf(copied[i], shift));
        EXPECT_LT(total / (turned.size() * 3), 6.0) << c.degrees;
        const auto at = [&](Vector2 d) { return renderer->readPixel(270 + static_cast<int>(d.x * 8), 480 + static_cast<int>(d.y * 8)); };
        EXPECT_GT(channelOf(at(c.redSide), 24), 200) << c.degrees;
        EXPECT_GT(channelOf(at(c.redSide * -1), 8), 200) << c.degrees;
    }
    EXPECT_GE(renderer->sizedTextureCount(), 4u);
}

TEST_F(SizedFixture, SizesSeenOnceAndLargerThanThePictureUseTheFullTexture) {
    const Sprite* s = SpriteLibrary::add("Test/Sized/Grown", shadedBall(16));
    SpriteRenderer* sr = sprite(s, {0, 0}, {1, 1});  // 60 pixels from 16 texels: upscaled, not copied
    engine.runFrames(3);
    EXPECT_EQ(renderer->sizedTextureCount(), 0u);
    // A size tween asks for a new size every frame: no copy is made for any of them.
    sr->sprite = SpriteLibrary::add("Test/Sized/Tweened", shadedBall(128));
    for (int i = 0; i < 10; ++i) {
        sr->size = Vector2{1.f, 1.f} * (0.3f + 0.05f * i);
        engine.runFrames(1);
    }
    EXPECT_EQ(renderer->sizedTextureCount(), 0u);
    // Standing still, it gets one.
    engine.runFrames(2);
    EXPECT_EQ(renderer->sizedTextureCount(), 1u);
}

TEST_F(SizedFixture, CopiesStackedOnOneSpotShowAsTheyDidDrawnOneByOne) {
    // Twelve balls resting on one spot, as a volley's balls wait at the gun, are drawn as one stacked
    // picture. The same twelve with another sprite drawn between each pair go one by one through
    // the renderer's own blending: the two frames must match, and differ from a single ball.
    const Sprite* ball = SpriteLibrary::add("Test/Sized/Stacked", shadedBall(28));
    const Sprite* dot = SpriteLibrary::add("Test/Sized/Dot", shadedBall(8));
    const Vector2 size{28.f / 60, 28.f / 60};
    std::vector<GameObject*> made;
    const auto frame = [&](int balls, bool separated) {
        for (GameObject* g : made) GameObject::destroy(g);
        made.clear();
        for (int i = 0; i < balls; ++i) {
            made.push_back(sprite(ball, {0, 0}, size)->gameObject());
            if (separated) made.push_back(sprite(dot, {3, 3}, {0.1f, 0.1f})->gameObject());
        }
        engine.runFrames(2);
        return centre(16);
    };
    const std::vector<std::uint32_t> one = frame(1, false), stacked = frame(12, false);
    EXPECT_EQ(renderer->drawCallsLastFrame(), 12u) << "each ball is still a draw of the game's";
    EXPECT_EQ(renderer->copiesIssuedLastFrame(), 1u);
    const std::vector<std::uint32_t> separate = frame(12, true);
    EXPECT_EQ(renderer->copiesIssuedLastFrame(), 24u);
    int worst = 0, fringe = 0;
    double total = 0;
    for (std::size_t i = 0; i < one.size(); ++i)
        for (int shift : {24, 16, 8}) {
            const int d = std::abs(channelOf(stacked[i], shift) - channelOf(separate[i], shift));
            worst = std::max(worst, d);
            total += d;
            fringe += std::abs(channelOf(stacked[i], shift) - channelOf(one[i], shift)) > 30;
        }
    // The software blitter rounds each blend down a little; twelve of them fall behind the exact
    // sum by up to a few levels on the soft edge.
    EXPECT_LE(worst, 16);
    EXPECT_LT(total / (one.size() * 3), 0.5);
    EXPECT_GT(fringe, 40) << "the soft edge of twelve balls is fuller than one ball's";
}

TEST_F(SizedFixture, SpritesOffScreenIssueNoDraw) {
    const Sprite* s = SpriteLibrary::add("Test/Sized/Off", shadedBall(32));
    // Table: where the sprite is, and whether it is drawn (half-width 4.5 units, half-height 8).
    struct Case {
        Vector2 at;
        std::size_t draws;
    } cases[] = {{{0, 0}, 1}, {{4.6f, 0}, 1}, {{5.f, 0}, 0}, {{-5.f, 0}, 0}, {{0, 8.4f}, 0}, {{0, -8.4f}, 0}, {{0, 7.9f}, 1}};
    SpriteRenderer* sr = sprite(s, {0, 0}, {0.5f, 0.5f});
    for (const Case& c : cases) {
        sr->transform().localPosition = c.at;
        engine.runFrames(1);
        EXPECT_EQ(renderer->drawCallsLastFrame(), c.draws) << "at " << c.at.x << ", " << c.at.y;
    }
}

namespace {
struct BuildWatch : EngineSystem {
    std::vector<std::string>* seen;
    explicit BuildWatch(std::vector<std::string>* seen) : seen(seen) {}
    void sceneBuilt() override {
        Scene* s = Engine::current().scenes().activeScene();
        seen->push_back(s ? s->name() + ":" + std::to_string(s->roots().size()) : "none");
    }
};
}  // namespace

TEST(SceneBuiltHook, SystemsHearOfEachSwitchOnceItsObjectsExist) {
    Engine engine;
    std::vector<std::string> seen;
    engine.addSystem(std::make_unique<BuildWatch>(&seen));
    engine.scenes().registerScene("Two", [](Scene& scene) {
        GameObject::create("a", scene);
        GameObject::create("b", scene);
    });
    engine.scenes().loadSceneAsync("Two");
    engine.runFrames(3);
    EXPECT_TRUE(seen.empty());  // still loading: progress frames
    engine.runFrames(2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "Two:2");
    engine.runFrames(5);
    EXPECT_EQ(seen.size(), 1u);
}
