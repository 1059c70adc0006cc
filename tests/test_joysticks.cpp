/*
 * Checks how the gun aims, fires and closes a turn by stepping the engine a frame at a time and
 * reading the state the gun leaves behind. A typical test builds a board with gun and walls, adds
 * balls or bricks, runs a frame or two and calls aimAndFire; the balls have to be there before the
 * shot. Tests that follow a turn to its end step until isShooting drops, with a cap of 600 frames
 * so that a turn that never closes fails a check and does not hang. Path prediction and the
 * plastic split are called directly, and the dragging tests go through injected pointer events.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <stdexcept>

#include "platform/ui/UIPointerRouter.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/Time.h"
#include "test_block_board.h"

TEST(Joysticks, PathReflectsOffWallsAndEndsAtTheFloor) {
    TestBoard board(4, 6);
    board.addGunAndWalls();
    board.engine.runFrames(2);
    const std::vector<PointRaycast> path = board.joy->predictPath({1, 1});
    ASSERT_EQ(path.size(), 3u);
    // The right wall's face is at x 4.2; the 0.23 circle touches it with its centre at 3.97.
    EXPECT_NEAR(path[0].point.x, 4.2f, 0.02f);
    // The wall face at 4.2 less the radius of 0.23 gives 3.97. point and centroid are distinct
    // values: the first lies on the surface, the second is where the circle's centre stops.
    EXPECT_NEAR(path[0].centroid.x, 3.97f, 0.02f);
    // The segment runs from the gun to the contact point on the wall face, a little flatter than 45.
    const Vector2 leg = path[0].point - board.joy->gunPosition();
    EXPECT_NEAR(path[0].angle, std::atan2(leg.y, leg.x) * 180.f / 3.14159265f, 0.1f);
    // The centre travels at 45 degrees, but the contact point lies 0.23 further right at the same
    // height, so the line drawn to it is flatter.
    EXPECT_LT(path[0].angle, 45.f);
    EXPECT_LT(path[1].direction.x, 0.f);  // reflected back to the left
    EXPECT_NEAR(path[1].point.x, -4.2f, 0.02f);

    // Aimed at the floor, the path has a single segment even though three are allowed.
    const std::vector<PointRaycast> down = board.joy->raycastCaculator({0, 0}, {0.2f, -1}, 0.23f, 3);
    ASSERT_EQ(down.size(), 1u);
    const Vector2 d = Vector2{0.2f, -1}.normalized();
    // The end point is 1.5 along the direction, not the place where the floor is hit. Here the
    // unit direction is about (0.196, -0.981), so the point is near (0.294, -1.471).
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
    // The length of each arrow piece is the x of its sprite size. The first piece covers its whole
    // leg, the second is capped at 1.5 and the third is reduced to nothing.
    EXPECT_NEAR(board.joy->arrowEffect[0]->size.x, (path[0].point - c).magnitude(), 1e-3f);
    EXPECT_FLOAT_EQ(board.joy->arrowEffect[1]->size.x, 1.5f);  // the second leg is longer than 1.5
    EXPECT_FLOAT_EQ(board.joy->arrowEffect[2]->size.x, 0.f);
}

TEST(Joysticks, VolleyFiresHighestTypeFirstEveryTenthOfASecond) {
    TestBoard board(4, 6);
    board.addGunAndWalls();
    // Added out of firing order on purpose: the expected order is index 3, 1, 0, 2. The two normal
    // balls are of equal type and must keep the order they were added in.
    std::vector<Ball*> balls = {board.ball(IDBalls::BALL_NORMAL), board.ball(IDBalls::BALL_DAMAGE_HORIZONTAL_7),
                                board.ball(IDBalls::BALL_NORMAL), board.ball(IDBalls::BALL_CLEAR_SQUARE_7X7)};
    board.engine.runFrames(2);
    ASSERT_TRUE(board.joy->aimAndFire({0, 1}));
    EXPECT_FALSE(board.joy->aimAndFire({0, 1}));  // one volley at a time
    std::vector<std::pair<double, Ball*>> launches;
    const double t0 = Time::time;
    for (int f = 0; f < 60; ++f) {
        // Single frames make each launch time exact to 1/60 s, which the tolerance of one and a
        // half frames below relies on.
        board.engine.runFrames(1);
        for (Ball* b : balls) {
            bool seen = false;
            for (auto& l : launches) seen = seen || l.second == b;
            // A ball counts as launched the first time its speed passes 1. The seen flag keeps a
            // ball already in flight from being recorded again on later frames.
            if (!seen && b->body->velocity().magnitude() > 1) launches.emplace_back(Time::time - t0, b);
        }
    }
    ASSERT_EQ(launches.size(), 4u);
    EXPECT_EQ(launches[0].second, balls[3]);
    EXPECT_EQ(launches[1].second, balls[1]);
    EXPECT_EQ(launches[2].second, balls[0]);
    EXPECT_EQ(launches[3].second, balls[2]);
    // The first ball leaves 0.25 s after the shot and the rest at steps of 0.1 s, so about 0.25,
    // 0.35, 0.45 and 0.55. The 60 frames watched cover them all.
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
    // Past the launch delay of 0.25 s, so the ball is in flight and has a speed to multiply.
    board.engine.runSeconds(0.4);
    const float before = b->body->velocity().magnitude();
    board.joy->increaseSpeed();
    board.joy->increaseSpeed();  // the timer or the button again: no second boost
    board.engine.runFrames(1);
    // From 16 the speed should reach about 40. If the second call also counted it would be 100,
    // far outside the tolerance.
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
    // The count of balls in flight must be back at zero with the turn, and the gun's position must
    // have moved to the x kept in posShoot for the next shot.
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
    // 5 is halved in whole numbers, so both bricks get 2 and the odd unit is lost.
    EXPECT_EQ(plastic->value, 2);
    const BlockData& left = board.gc->mapBlockGameObject[1][5];
    ASSERT_NE(left.block.get(), nullptr);
    EXPECT_EQ(left.type, IDBricks::BRICK_PLASTIC);
    EXPECT_EQ(left.value, 2);
    EXPECT_FALSE(board.joy->isShooting);
}

namespace {
// Presses and releases at world points as a finger would, one frame each.
struct Finger {
    TestBoard& board;
    InputSystem* input;
    explicit Finger(TestBoard& b) : board(b), input(b.engine.addSystem(UIPointerRouter::makeInput())) {}
    void press(Vector2 at) { step(PointerEventKind::Press, at); }
    void move(Vector2 at) { step(PointerEventKind::Move, at); }
    void release(Vector2 at) { step(PointerEventKind::Release, at); }
    // An injected event takes effect when the engine next runs, so the frame belongs to the step.
    // Checks made right after press, move or release see its result.
    void step(PointerEventKind kind, Vector2 at) {
        input->injectPointerWorld(kind, at);
        board.engine.runFrames(1);
    }
};
}  // namespace

TEST(Joysticks, PressesThatStartADrag) {
    // The gun line is at y -5.5; a drag needs -5.1 < y < 7, a ball at the gun and isDown.
    const struct { float y; bool withBall; bool isDown; bool drags; } cases[] = {
        {-5.2f, true, true, false}, {-5.0f, true, true, true}, {6.9f, true, true, true},
        {7.0f, true, true, false},  {0.f, false, true, false}, {0.f, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + (c.withBall ? " ball" : " no ball") + (c.isDown ? " down" : " not down"));
        TestBoard board(4, 6);
        board.addGunAndWalls();
        if (c.withBall) board.ball(IDBalls::BALL_NORMAL);
        Finger finger(board);
        board.engine.runFrames(2);
        board.joy->setIsDown(c.isDown);
        finger.press({0.5f, c.y});
        // The hold state and the visible circle must change together. A circle without a hold
        // would show an aim that cannot be fired.
        EXPECT_EQ(board.joy->hold, c.drags);
        EXPECT_EQ(board.joy->circle->activeSelf(), c.drags);
    }
}

TEST(Joysticks, ReleaseAtOrBelowTheGunLineFiresNothing) {
    for (bool above : {false, true}) {
        SCOPED_TRACE(above ? "above" : "at the line");
        TestBoard board(4, 6);
        board.addGunAndWalls();
        board.ball(IDBalls::BALL_NORMAL);
        Finger finger(board);
        board.engine.runFrames(2);
        board.joy->setIsDown(true);
        finger.press({1.f, 0.f});
        finger.move({2.f, 0.f});
        // Angles are signed here, and a turn to the right reads as negative instead of wrapping to
        // just under 360.
        EXPECT_LT(board.joy->bow->transform().localEulerAngles.z, -1.f);  // turned toward the finger
        // -5.5 is exactly the gun line and counts as a cancelled shot, while 0.1 above it fires. x
        // is the same in both, so height alone decides.
        finger.release({2.f, above ? -5.4f : -5.5f});
        EXPECT_FALSE(board.joy->hold);
        EXPECT_EQ(board.joy->isShooting, above);
        if (!above) {
            // A cancelled aim also turns the bow back upright, so the next drag does not begin
            // from the old angle.
            EXPECT_FLOAT_EQ(board.joy->bow->transform().localEulerAngles.z, 0.f);
        }
    }
}

TEST(Joysticks, SkillRollsAtTheVolleyOrAtTheTurnClose) {
    // The rate is a chance in percent. With 0 and 100 the outcome of the roll is certain, so the
    // test needs no fixed seed.
    const struct { IDGun gun; int rate; int atVolley; int atClose; } cases[] = {
        {IDGun::GUN_ROCKET, 0, 0, 0}, {IDGun::GUN_ROCKET, 100, 1, 0},
        {IDGun::GUN_PUSH, 100, 0, 1}, {IDGun::GUN_BUFF, 100, 0, 1}, {IDGun::GUN_PUSH, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.gun)) + " at " + std::to_string(c.rate));
        TestBoard board(4, 6);
        board.addGunAndWalls();
        board.ball(IDBalls::BALL_NORMAL);
        board.engine.runFrames(2);
        int fired = 0;
        board.joy->IDGun = c.gun;
        board.joy->rateSkillGun = c.rate;
        board.joy->skillGun = [&fired] {
            // The count goes up before the throw, so a skill that fails is still recorded as
            // having been run.
            ++fired;
            throw std::runtime_error("a failing skill");  // logged; the volley goes on
        };
        ASSERT_TRUE(board.joy->aimAndFire({0.4f, 1}));
        // Checked before a frame has run: a skill tied to the volley is rolled inside aimAndFire
        // itself.
        EXPECT_EQ(fired, c.atVolley);
        for (int i = 0; i < 60 * 10 && board.joy->isShooting; ++i) board.engine.runFrames(1);
        EXPECT_FALSE(board.joy->isShooting);
        // The total after the turn shows both that a closing skill ran once and that a volley
        // skill did not run again at the close.
        EXPECT_EQ(fired, c.atVolley + c.atClose);
    }
}

TEST(Joysticks, LongVolleySpeedsUpAfterFiveSecondsAndATenthPerBall) {
    TestBoard board(4, 6);
    board.addGunAndWalls();
    Ball* b = board.ball(IDBalls::BALL_NORMAL);
    board.engine.runFrames(2);
    // Nearly level: it bounces between the walls for a long time before it comes down.
    ASSERT_TRUE(board.joy->aimAndFire({1, 0.01f}));
    // The limit is 5 s plus 0.1 s for each ball, so 5.1 s with the one ball here. The checks at
    // about 5.05 and 5.2 s stand on either side of it.
    const double t0 = Time::time;
    while (Time::time - t0 < 5.05) board.engine.runFrames(1);
    EXPECT_NEAR(b->body->velocity().magnitude(), 16.f, 0.2f);
    EXPECT_FALSE(board.gc->isX2Speed);
    while (Time::time - t0 < 5.2) board.engine.runFrames(1);
    EXPECT_TRUE(board.gc->isX2Speed);
    // The automatic boost uses the same factor as the manual one: 16 times 2.5 is 40.
    EXPECT_NEAR(b->body->velocity().magnitude(), 40.f, 1.f);
}

TEST(Joysticks, VolleyOfUsedUpBallsLeavesTheGunInPlace) {
    TestBoard board(8, 6);
    board.addGunAndWalls();
    // A full row of seven leaves no gap to slip through, and a value of 100 is meant to outlast
    // the hits, so both balls meet a brick and are used up there.
    for (int c = 0; c < 7; ++c) board.brick(3, c, IDBricks::BRICK_SQUARE, 100);
    board.ball(IDBalls::BALL_CLEAR_3X3);
    board.ball(IDBalls::BALL_CLEAR_HORIZONTAL);
    board.engine.runFrames(2);
    ASSERT_TRUE(board.joy->aimAndFire({0.3f, 1}));
    for (int i = 0; i < 60 * 10 && board.joy->isShooting; ++i) board.engine.runFrames(1);
    EXPECT_FALSE(board.joy->isShooting);
    // No ball came down, so there is no landing place to move the gun to. The turn must still
    // close, with the gun left at x 0.
    EXPECT_FALSE(board.joy->isFirstBallDown);
    EXPECT_EQ(board.balls->childCount(), 0);
    EXPECT_NEAR(board.joy->posBullet->transform().position().x, 0.f, 1e-4f);
    EXPECT_LT(board.cellValue(3, 3), 100);
}

TEST(Joysticks, PlasticSplitNeedsRoomInViewAndStaysBelowSix) {
    // turnPlay 6: row 0 at y 0.55 ... row 4 at 5.35, row 5 at 6.55, row 6 at 7.75 (out of view);
    // turnPlay 10: row 0 at y -4.25 (out of view), row 1 at -3.05.
    struct Case {
        const char* name;
        int turnPlay, row, column;
        std::vector<std::pair<int, int>> blockers;
        bool splits;
        std::pair<int, int> target;
    };
    // The cases fill the neighbours one by one to show the order of the search: right, left,
    // above, below. Above is the next higher row number. Rows are 1.2 apart and each turn lowers
    // them by one step, so row 0 is at 0.55 for turn 6 and at -4.25 for turn 10.
    const Case cases[] = {
        {"right first", 6, 2, 3, {}, true, {2, 4}},
        {"then left", 6, 2, 3, {{2, 4}}, true, {2, 2}},
        {"then above", 6, 2, 3, {{2, 4}, {2, 2}}, true, {3, 3}},
        {"then below", 6, 2, 3, {{2, 4}, {2, 2}, {3, 3}}, true, {1, 3}},
        {"boxed in", 6, 2, 3, {{2, 4}, {2, 2}, {3, 3}, {1, 3}}, false, {}},
        {"at y 6 or above", 6, 5, 3, {}, false, {}},
        {"only room below the board", 10, 1, 6, {{1, 5}, {2, 6}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard board(8, c.turnPlay);
        board.addGunAndWalls();
        board.engine.runFrames(1);
        // The value 9 does not matter; a blocker just has to occupy its cell.
        for (auto [r, col] : c.blockers) board.brick(r, col, IDBricks::BRICK_SQUARE, 9);
        Block* plastic = board.brick(c.row, c.column, IDBricks::BRICK_PLASTIC, 5);
        board.joy->checkBrickPlastic();
        // A split leaves half of 5, rounded down to 2, in both cells. Without a free target the
        // brick must keep its 5, or value would be lost for nothing.
        EXPECT_EQ(plastic->value, c.splits ? 2 : 5);
        if (!c.splits) continue;
        const BlockData& t = board.gc->mapBlockGameObject[static_cast<std::size_t>(c.target.first)][static_cast<std::size_t>(c.target.second)];
        ASSERT_NE(t.block.get(), nullptr);
        EXPECT_EQ(t.type, IDBricks::BRICK_PLASTIC);
        EXPECT_EQ(t.value, 2);
    }
}
