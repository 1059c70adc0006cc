#include <gtest/gtest.h>

#include <cmath>

#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "test_block_board.h"

TEST(Joysticks, PathReflectsOffWallsAndEndsAtTheFloor) {
    TestBoard board(4, 6);
    board.addGunAndWalls();
    board.engine.runFrames(2);
    const std::vector<PointRaycast> path = board.joy->predictPath({1, 1});
    ASSERT_EQ(path.size(), 3u);
    // The right wall's face is at x 4.2; the 0.23 circle touches it with its centre at 3.97.
    EXPECT_NEAR(path[0].point.x, 4.2f, 0.02f);
    EXPECT_NEAR(path[0].centroid.x, 3.97f, 0.02f);
    // The segment runs from the gun to the contact point on the wall face, a little flatter than 45.
    const Vector2 leg = path[0].point - board.joy->gunPosition();
    EXPECT_NEAR(path[0].angle, std::atan2(leg.y, leg.x) * 180.f / 3.14159265f, 0.1f);
    EXPECT_LT(path[0].angle, 45.f);
    EXPECT_LT(path[1].direction.x, 0.f);  // reflected back to the left
    EXPECT_NEAR(path[1].point.x, -4.2f, 0.02f);

    const std::vector<PointRaycast> down = board.joy->raycastCaculator({0, 0}, {0.2f, -1}, 0.23f, 3);
    ASSERT_EQ(down.size(), 1u);
    const Vector2 d = Vector2{0.2f, -1}.normalized();
    EXPECT_NEAR(down[0].point.x, d.x * 1.5f, 1e-3f);
    EXPECT_NEAR(down[0].point.y, d.y * 1.5f, 1e-3f);
}

TEST(Joysticks, ThreeSegmentAimCutsTheSecondSegment) {
    TestBoard board(4, 6);
    board.addGunAndWalls();
    board.engine.runFrames(2);
    const Vector2 c = board.joy->gunPosition();
    const auto path = board.joy->predictPath({1, 1});
    board.joy->setArrowEffect(path, c);
    EXPECT_NEAR(board.joy->arrowEffect[0]->size.x, (path[0].point - c).magnitude(), 1e-3f);
    EXPECT_FLOAT_EQ(board.joy->arrowEffect[1]->size.x, 1.5f);  // the second leg is longer than 1.5
    EXPECT_FLOAT_EQ(board.joy->arrowEffect[2]->size.x, 0.f);
}

TEST(Joysticks, VolleyFiresHighestTypeFirstEveryTenthOfASecond) {
    TestBoard board(4, 6);
    board.addGunAndWalls();
    std::vector<Ball*> balls = {board.ball(IDBalls::BALL_NORMAL), board.ball(IDBalls::BALL_DAMAGE_HORIZONTAL_7),
                                board.ball(IDBalls::BALL_NORMAL), board.ball(IDBalls::BALL_CLEAR_SQUARE_7X7)};
    board.engine.runFrames(2);
    ASSERT_TRUE(board.joy->aimAndFire({0, 1}));
    EXPECT_FALSE(board.joy->aimAndFire({0, 1}));  // one volley at a time
    std::vector<std::pair<double, Ball*>> launches;
    const double t0 = Time::time;
    for (int f = 0; f < 60; ++f) {
        board.engine.runFrames(1);
        for (Ball* b : balls) {
            bool seen = false;
            for (auto& l : launches) seen = seen || l.second == b;
            if (!seen && b->body->velocity().magnitude() > 1) launches.emplace_back(Time::time - t0, b);
        }
    }
    ASSERT_EQ(launches.size(), 4u);
    EXPECT_EQ(launches[0].second, balls[3]);
    EXPECT_EQ(launches[1].second, balls[1]);
    EXPECT_EQ(launches[2].second, balls[0]);
    EXPECT_EQ(launches[3].second, balls[2]);
    EXPECT_NEAR(launches[0].first, 0.25, 1.5 / 60);
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(launches[i].first - launches[i - 1].first, 0.1, 1.5 / 60);
    EXPECT_NEAR(launches[0].second->body->velocity().magnitude(), 16.f, 0.2f);
}

TEST(Joysticks, SpeedUpMultipliesOncePerVolley) {
    TestBoard board(4, 6);
    board.addGunAndWalls();
    Ball* b = board.ball(IDBalls::BALL_NORMAL);
    board.engine.runFrames(2);
    ASSERT_TRUE(board.joy->aimAndFire({0.3f, 1}));
    board.engine.runSeconds(0.4);
    const float before = b->body->velocity().magnitude();
    board.joy->increaseSpeed();
    board.joy->increaseSpeed();  // the timer or the button again: no second boost
    board.engine.runFrames(1);
    EXPECT_NEAR(b->body->velocity().magnitude(), before * 2.5f, 0.5f);
    EXPECT_TRUE(board.gc->isX2Speed);
}

TEST(Joysticks, TurnClosesWhenTheLastBallIsBack) {
    TestBoard board(4, 6);
    board.addGunAndWalls();
    board.ball(IDBalls::BALL_NORMAL);
    board.ball(IDBalls::BALL_NORMAL);
    board.engine.runFrames(2);
    ASSERT_TRUE(board.joy->aimAndFire({0.5f, 1}));
    // The balls fly up, bounce off the roof and land on the floor; the turn closes 1.75 s later.
    for (int i = 0; i < 60 * 10 && board.joy->isShooting; ++i) board.engine.runFrames(1);
    EXPECT_FALSE(board.joy->isShooting);
    EXPECT_EQ(board.joy->countShoot, 0);
    EXPECT_TRUE(board.joy->isFirstBallDown);
    EXPECT_NEAR(board.joy->posBullet->transform().position().x, board.joy->posShoot.x, 0.05f);
}

TEST(Joysticks, PlasticBrickSplitsIntoAnEmptyNeighbour) {
    TestBoard board(4, 6);
    board.addGunAndWalls();
    board.engine.runFrames(1);
    Block* plastic = board.brick(1, 6, IDBricks::BRICK_PLASTIC, 5);  // no right neighbour at column 6
    board.joy->checkBrickPlastic();
    EXPECT_EQ(plastic->value, 2);
    const BlockData& left = board.gc->mapBlockGameObject[1][5];
    ASSERT_NE(left.block.get(), nullptr);
    EXPECT_EQ(left.type, IDBricks::BRICK_PLASTIC);
    EXPECT_EQ(left.value, 2);
    EXPECT_FALSE(board.joy->isShooting);
}
