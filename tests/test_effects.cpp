/*
 * Checks what a UIController does to objects on screen: effects taken from pools, a number that
 * counts, arcing flights, flying and shaking; one further test covers the brick tint function. The
 * UIController tests build an Effects fixture, call a method, step the engine by frames and read
 * transforms, text or flags back. The active flag of a pool instance is the shared state:
 * setEffect hands out an inactive instance and switches it on, and EffectAnimation switches it off
 * when its life ends. Frames last 1/60 s, so the frame counts below stand for times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Text.h"
#include "presentation/BrickTint.h"
#include "presentation/EffectAnimation.h"
#include "presentation/UIController.h"

namespace {
/// A hub with both effect tables: 18 gameplay slots and 16 skill slots of `perSlot` instances.
struct Effects {
    Engine engine;
    UIController* ui = nullptr;

    explicit Effects(int perSlot = 2) {
        Scene& scene = *engine.scenes().activeScene();
        ui = GameObject::create("Hub", scene)->addComponent<UIController>();
        ui->effectGameplayPool = GameObject::create("EffectPool", scene);
        ui->effectBulletSkill = GameObject::create("EffectBulletSkill", scene);
        auto fill = [perSlot](GameObject* pool, int slots) {
            for (int s = 0; s < slots; ++s) {
                GameObject* slot = GameObject::create("Slot" + std::to_string(s), pool);
                // An inactive instance counts as free, so perSlot is the number of effects a slot
                // can show at the same time.
                for (int i = 0; i < perSlot; ++i) GameObject::create("Instance", slot)->setActive(false);
            }
        };
        fill(ui->effectGameplayPool, 18);
        fill(ui->effectBulletSkill, 16);
        // The first frame runs the pending start callbacks before a test uses the hub.
        engine.runFrames(1);
    }
    GameObject* slot(int i) const { return ui->effectGameplayPool->child(i); }
};
}  // namespace

TEST(EffectPool, NamesFindTheirSlotsExactlyAndCaseSensitively) {
    Effects fx;
    const std::pair<const char*, int> gameplay[] = {{"HitBall", 3},  {"BlockDie", 4}, {"Electric", 5}, {"HitBlue", 6},
                                                    {"HitRed", 7},   {"RocketExplosionEffect", 13},
                                                    {"BoomExplosionEffect", 14}, {"Coin", 15}, {"Gear", 16},
                                                    {"Confetti", 17}};
    for (auto [name, slot] : gameplay) {
        GameObject* g = fx.ui->setEffect(name, {1.5f, -2});
        ASSERT_NE(g, nullptr) << name;
        EXPECT_EQ(g->parent(), fx.slot(slot)) << name;
        EXPECT_TRUE(g->activeSelf());
        EXPECT_EQ(g->transform().position(), Vector3(1.5f, -2, 0));
    }
    // Besides wrong case, a trailing blank and an empty name, the list holds a skill name: the
    // gameplay lookup does not fall through to the skill table.
    for (const char* wrong : {"coin", "COIN", "Hitball", "Coin ", "", "Boom+3x3"})
        EXPECT_EQ(fx.ui->setEffect(wrong, {0, 0}), nullptr) << "'" << wrong << "'";
    EXPECT_EQ(UIController::effectSkillSlot("Boom+3x3"), 8);
    EXPECT_EQ(UIController::effectSkillSlot("BoomVerticalEffect3"), 15);
    EXPECT_EQ(UIController::effectSkillSlot("boom+3x3"), -1);

    fx.ui->setEffectSkill("BoomClear7x7", {0, 3});
    GameObject* skill = fx.ui->effectBulletSkill->child(13)->child(0);
    EXPECT_TRUE(skill->activeSelf());
    EXPECT_EQ(skill->transform().position(), Vector3(0, 3, 0));
}

TEST(EffectPool, AnExhaustedSlotDropsTheEffectUntilAnInstanceIsFreed) {
    Effects fx(2);
    GameObject* first = fx.ui->setEffect("Coin", {0, 0});
    GameObject* second = fx.ui->setEffect("Coin", {1, 0});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, first);
    // Both instances are active now, so the third request gets null and the caller must cope with
    // that.
    EXPECT_EQ(fx.ui->setEffect("Coin", {2, 0}), nullptr);
    EXPECT_EQ(first->transform().position().x, 0) << "a running instance is not stolen";
    EXPECT_EQ(second->transform().position().x, 1);
    first->setActive(false);
    EXPECT_EQ(fx.ui->setEffect("Coin", {3, 0}), first);
}

TEST(EffectAnimation, PlaysItsLifeThenFreesItsPoolInstanceAndStartsCleanNextTime) {
    Effects fx(1);
    GameObject* instance = fx.slot(3)->child(0);
    auto* anim = instance->addComponent<EffectAnimation>();
    // The instance is still inactive, which puts off awake and onEnable until setEffect switches
    // it on; the settings are in place by then.
    anim->life = 0.25f;
    anim->startScale = {0.5f, 0.5f};
    anim->endScale = {1.5f, 1.5f};
    ASSERT_EQ(fx.ui->setEffect("HitBall", {0, 0}), instance);
    EXPECT_FLOAT_EQ(instance->transform().localScale.x, 0.5f);
    // Six frames are 0.1 s of a 0.25 s life; a straight blend from 0.5 to 1.5 would stand near
    // 0.9.
    fx.engine.runFrames(6);
    EXPECT_GT(instance->transform().localScale.x, 0.6f);
    EXPECT_EQ(fx.ui->setEffect("HitBall", {0, 0}), nullptr) << "still playing";
    fx.engine.runFrames(12);
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_FLOAT_EQ(instance->transform().localScale.x, 1) << "rests at its own scale";
    ASSERT_EQ(fx.ui->setEffect("HitBall", {0, 0}), instance);
    EXPECT_FLOAT_EQ(instance->transform().localScale.x, 0.5f);
}

TEST(CountingNumber, ShowsTheStartTheStepsAndThenTheFinish) {
    struct Case {
        int start, finish, count;
        std::vector<std::string> shown;  // at every step, then at the end
    };
    // The step is the integer quotient, cut toward zero: 100 / 15 gives 6, so the steps run 0, 6,
    // up to 84 and the text then jumps to 100; (5 - 10) / 3 gives -1, so 10, 9, 8 and then 5.
    const Case cases[] = {
        {0, 100, 15, {"0", "6", "12", "18", "24", "30", "36", "42", "48", "54", "60", "66", "72", "78", "84", "100"}},
        {10, 5, 3, {"10", "9", "8", "5"}},
        {7, 7, 2, {"7", "7", "7"}},
    };
    for (const Case& c : cases) {
        Effects fx;
        Text* t = GameObject::create("Count", fx.ui->gameObject())->addComponent<Text>();
        std::vector<std::string> shown;
        bool done = false;
        fx.ui->startRoutine(fx.ui->delayCountNumber(
            0.03f, t, c.start, c.finish, c.count, [&] { done = true; }, [&] { shown.push_back(t->text); }));
        // startRoutine runs the routine up to its first wait, so the start value shows before any
        // frame passes.
        EXPECT_EQ(t->text, std::to_string(c.start));
        // The extra 0.1 s covers waits that round up to whole frames: 15 waits of two frames take
        // 0.5 s, not 0.45 s.
        fx.engine.runSeconds(0.03 * c.count + 0.1);
        ASSERT_TRUE(done) << c.start << " to " << c.finish;
        shown.push_back(t->text);
        EXPECT_EQ(shown, c.shown) << c.start << " to " << c.finish;
    }
}

TEST(CountingNumber, ACountOfZeroIsRefusedWithALogLine) {
    Effects fx;
    Text* t = GameObject::create("Count", fx.ui->gameObject())->addComponent<Text>();
    t->text = "untouched";
    bool done = false;
    LogCapture log;
    fx.ui->startRoutine(fx.ui->delayCountNumber(0.03f, t, 0, 100, 0, [&] { done = true; }, {}));
    fx.engine.runFrames(5);
    // A refused count also means that the completion callback does not come, so a caller that
    // chains on it will not continue.
    EXPECT_FALSE(done);
    EXPECT_EQ(t->text, "untouched");
    EXPECT_TRUE(log.contains("count must be positive"));
}

TEST(ArcingFlight, ASidewaysArcBulgesAwayFromItsDestinationAndLands) {
    Effects fx;
    GameObject* g = GameObject::create("Gift", *fx.engine.scenes().activeScene());
    bool landed = false;
    fx.ui->Jump1(g, {-5, 0, 0}, 1, 1, 1, [&] { landed = true; }, 0, true);
    float widest = 0;
    for (int i = 0; i < 120 && !landed; ++i) {
        fx.engine.runFrames(1);
        const float p = std::clamp(fx.ui->JumpProgress1, 0.f, 1.f);
        // The straight path from 0 to -5 has x = -5p, so the difference is the bulge: at p = 0.5
        // an x of -1.5 means 1. The landing frame is left out of the maximum.
        if (!landed) widest = std::max(widest, g->transform().position().x - (-5 * p));
        EXPECT_GE(g->transform().position().x - (-5 * p), -1e-4f);
    }
    ASSERT_TRUE(landed);
    EXPECT_NEAR(widest, 1, 0.05f) << "bulges towards +x by up to maxOffset";
    EXPECT_EQ(g->transform().position(), Vector3(-5, 0, 0));
    EXPECT_FALSE(fx.ui->isStartJump1);
    EXPECT_FALSE(g->isDestroyQueued()) << "kept: isDontDestroy";
}

TEST(ArcingFlight, ASecondFlightStopsTheFirstWhereItIs) {
    Effects fx;
    Scene& scene = *fx.engine.scenes().activeScene();
    GameObject* a = GameObject::create("A", scene);
    GameObject* b = GameObject::create("B", scene);
    b->transform().setPosition({0, 4, 0});
    int firstLanded = 0, secondLanded = 0;
    fx.ui->Jump1(a, {0, -6, 0}, 2, 1, 0, [&] { ++firstLanded; }, 0, false);
    fx.engine.runFrames(10);
    const Vector3 stoppedAt = a->transform().position();
    fx.ui->Jump1(b, {3, 4, 0}, 1, 0.5f, 0, [&] { ++secondLanded; }, 0, false);
    // There is one progress value for both flights, and the new flight resets it at once, before a
    // frame runs.
    EXPECT_EQ(fx.ui->JumpProgress1, 0);
    fx.engine.runSeconds(1);
    EXPECT_EQ(a->transform().position(), stoppedAt);
    EXPECT_EQ(firstLanded, 0);
    EXPECT_FALSE(a->isDestroyQueued());
    EXPECT_EQ(secondLanded, 1);
}

TEST(BrickTint, NeighbouringNumbersDifferAndSpecialBricksKeepTheirColours) {
    // Cool low numbers, warm high ones; distinct from the last anchor onwards only.
    const Color one = BrickTint::forNumber(1), big = BrickTint::forNumber(500);
    EXPECT_GT(one.g, one.r);
    EXPECT_GT(big.r, big.b);
    // 0 takes the colour of 1, and 128 already has the colour of 100000, so the loop below ends
    // with the pair 64 and 128.
    EXPECT_EQ(BrickTint::forNumber(0), one);
    EXPECT_EQ(BrickTint::forNumber(128), BrickTint::forNumber(100000));
    for (int v = 1; v < 128; v *= 2) {
        const Color a = BrickTint::forNumber(v), b = BrickTint::forNumber(v * 2);
        EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.15f) << v;
    }
    for (int type : {13, 17, 21, 22, 23, 24, 25, -1, 26}) EXPECT_FALSE(BrickTint::tinted(type)) << type;
    for (int type : {0, 1, 4, 5, 14, 18, 19, 20}) EXPECT_TRUE(BrickTint::tinted(type)) << type;
}

TEST(SceneEventMotion, FlyLandsRightOfTheHubWithinASecondAndShakesStayOnX) {
    Effects fx;
    Scene& scene = *fx.engine.scenes().activeScene();
    fx.ui->transform().setPosition({2, 3, 0});
    GameObject* coin = GameObject::create("Coin", scene);
    fx.ui->fly(coin);
    fx.engine.runFrames(20);
    EXPECT_NE(coin->transform().position(), Vector3(302, 3, 0)) << "still on its way after a third of a second";
    // 62 frames in all are a little over one second; the target is the hub's x of 2 plus 300, at
    // the hub's height.
    fx.engine.runFrames(42);
    EXPECT_EQ(coin->transform().position(), Vector3(302, 3, 0));

    GameObject* shaken = GameObject::create("Shaken", scene);
    shaken->transform().setPosition({1, 1, 0});
    fx.ui->ShakeRotation(shaken);
    float widest = 0;
    // Eight frames, about 0.13 s, stay inside the 0.2 s shake, so the object is sampled while it
    // moves.
    for (int i = 0; i < 8; ++i) {
        fx.engine.runFrames(1);
        widest = std::max(widest, std::abs(shaken->transform().position().x - 1));
        EXPECT_FLOAT_EQ(shaken->transform().position().y, 1) << "along x only";
    }
    EXPECT_GT(widest, 0.f);
    EXPECT_LE(widest, 0.2f + 1e-4f);
    fx.engine.runFrames(10);
    EXPECT_EQ(shaken->transform().position(), Vector3(1, 1, 0)) << "back home after 0.2 s";
}
