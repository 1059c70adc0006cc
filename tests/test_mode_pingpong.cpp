/*
 * Tests the Pingpong mode inside a ModeScene whose start has already run. Pointer events are
 * injected at world positions and time is stepped by hand, so paddle and ball states can be
 * compared with figures worked out beforehand. JoysticksPingPong::instance supplies the paddle and
 * the ball pool, while s.gc holds the brick grid and the state of the round that
 * PingpongController also reports.
 */
#include <gtest/gtest.h>

#include "modes/BallPingpong.h"
#include "modes/BlockPingpong.h"
#include "modes/JoysticksPingPong.h"
#include "modes/PingpongController.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIPointerRouter.h"
#include "test_mode_scene.h"

TEST(PingpongMode, PaddleFollowsFourTenthsOfTheWayWithinReach) {
    // The target is first limited to 3.5 either way, then the paddle covers 0.4 of the gap: 0.4 *
    // 3.5 = 1.4, then 1.4 + 0.4 * 2.1 = 2.24. Without the limit the first step would be 2.
    float x = 0;
    x = JoysticksPingPong::nextPaddleX(x, 5);
    EXPECT_NEAR(x, 1.4f, 1e-5f);
    x = JoysticksPingPong::nextPaddleX(x, 5);
    EXPECT_NEAR(x, 2.24f, 1e-5f);
    EXPECT_NEAR(JoysticksPingPong::nextPaddleX(0, -9), -1.4f, 1e-5f);

    ModeScene s(PingpongScene::name);
    auto* input = s.engine.addSystem(UIPointerRouter::makeInput());
    auto* joy = JoysticksPingPong::instance;
    s.start();
    s.engine.runFrames(1);
    // One press stays held, and each following frame takes one step, giving the same 1.4 and 2.24
    // as above.
    input->injectPointerWorld(PointerEventKind::Press, {5, -5.2f});
    s.engine.runFrames(1);
    EXPECT_NEAR(joy->posBullet->transform().position().x, 1.4f, 1e-4f);
    s.engine.runFrames(1);
    EXPECT_NEAR(joy->posBullet->transform().position().x, 2.24f, 1e-4f);
    s.engine.runFrames(60);
    EXPECT_NEAR(joy->posBullet->transform().position().x, 3.5f, 1e-3f);
    EXPECT_NEAR(joy->posBullet->transform().position().y, -4.9f, 1e-4f) << "the paddle keeps to the bottom";
    input->injectPointerWorld(PointerEventKind::Release, {5, -5.2f});
}

TEST(PingpongMode, LaunchSendsEveryWaitingBallUpTogetherAfterAFifthOfASecond) {
    ModeScene s(PingpongScene::name);
    auto* joy = JoysticksPingPong::instance;
    const int pool = joy->ballList->childCount();
    ASSERT_GE(pool, 2);
    // One ball is put in flight by hand, to show that a launch sends out the waiting ones and
    // leaves this one alone.
    GameObject* flying = joy->ballList->child(0);
    flying->setActive(true);
    flying->transform().setPosition({-3, 2, 0});
    joy->launch();
    // The two runs end at 0.15 s and 0.25 s, on either side of the 0.2 s delay.
    s.engine.runSeconds(0.15);
    EXPECT_EQ(s.activeBalls(joy->ballList), 1);
    s.engine.runSeconds(0.1);
    EXPECT_EQ(s.activeBalls(joy->ballList), pool);
    const Vector2 from = joy->launchPoint();
    // Ball 0 is skipped because its position was set by hand, not by the launch.
    for (int i = 1; i < pool; ++i) {
        GameObject* b = joy->ballList->child(i);
        const Vector2 v = b->getComponent<Rigidbody2D>()->velocity();
        EXPECT_NEAR(v.x, 0, 1e-4f);
        EXPECT_NEAR(v.y, StaticVar::speedPingpong, 1e-3f);
        EXPECT_NEAR(b->transform().position().x, from.x, 0.05f);
    }
    joy->launch();  // all in flight: nothing more leaves
    s.engine.runSeconds(0.3);
    EXPECT_EQ(s.activeBalls(joy->ballList), pool);
}

TEST(PingpongMode, BallsBreakTheBonusBricksAndComeBackToThePool) {
    ModeScene s(PingpongScene::name);
    s.clearWall();
    auto* joy = JoysticksPingPong::instance;
    // With the wall cleared this is the last brick, so breaking it brings countBlocks to 0 and
    // ends the round.
    s.brick(1, 3, 3);  // straight above the paddle at x 0
    joy->launch();
    s.engine.runSeconds(3.0);
    EXPECT_EQ(s.gc->cell(1, 3)->block.get(), nullptr) << "the launched balls broke the brick above the paddle";
    EXPECT_EQ(s.gc->countBlocks, 0);
    EXPECT_TRUE(s.gc->isGameOver);
    EXPECT_TRUE(PingpongController::instance->isGameOver);
}

TEST(PingpongMode, PaddleStandsStillOnceTheRoundIsOver) {
    ModeScene s(PingpongScene::name);
    auto* input = s.engine.addSystem(UIPointerRouter::makeInput());
    auto* joy = JoysticksPingPong::instance;
    s.gc->dead();
    s.engine.runFrames(1);
    ASSERT_TRUE(PingpongController::instance->isGameOver);
    // In a running round this press would move the paddle to 1.2 in the first frame.
    input->injectPointerWorld(PointerEventKind::Press, {3, -5.2f});
    s.engine.runFrames(10);
    EXPECT_NEAR(joy->posBullet->transform().position().x, 0, 1e-4f);
    input->injectPointerWorld(PointerEventKind::Release, {3, -5.2f});
}

TEST(PingpongMode, AStalledBallDropsAfterSeventySixStepsAtTwoOrLess) {
    ModeScene s(PingpongScene::name);
    GameObject* g = JoysticksPingPong::instance->ballList->child(0);
    g->setActive(true);
    g->transform().setPosition({0, -2, 0});
    auto* ball = g->getComponent<BallPingpong>();
    ball->body->setVelocity({0, 3});
    // Stepping the component directly, without the engine, makes the step count exact and keeps
    // the velocity as set.
    ball->fixedUpdate();
    EXPECT_TRUE(ball->isShooting) << "above 2 counts as fast in pingpong";
    // A speed of exactly 2 still counts as slow. The first 75 slow steps start no tween on the
    // ball; the 76th does.
    ball->body->setVelocity({0, 2});
    for (int i = 0; i < 75; ++i) ball->fixedUpdate();
    EXPECT_EQ(Tweens::countOn(g), 0);
    ball->fixedUpdate();
    EXPECT_EQ(Tweens::countOn(g), 1);
}

TEST(PingpongMode, PingpongBrickNamesItselfOnCreation) {
    ModeScene s(PingpongScene::name);
    GameObject* g = GameObject::create("Brick", *s.engine.scenes().activeScene());
    // Both children must exist before the component is added, because their links are checked
    // right after it with no frame in between.
    GameObject::create("BoxCollision", g);
    GameObject::create("Text", g);
    auto* b = g->addComponent<BlockPingpong>();
    EXPECT_EQ(b->ID.rfind("Brick_", 0), 0u);
    // Six characters of prefix and twenty more.
    EXPECT_EQ(b->ID.size(), 26u);
    EXPECT_EQ(g->name(), b->ID);
    EXPECT_EQ(b->maxValue, 0);
    EXPECT_EQ(b->value, 300);
    EXPECT_EQ(b->childBoxCollision, g->child(0));
    EXPECT_EQ(b->childText, g->child(1));
}
