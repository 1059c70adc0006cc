#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "test_block_board.h"

namespace {
// Every cell starts at 10; the hit brick is at row 3, column 3 (rows 0..7 in view).
struct DamageCase {
    IDBalls type;
    std::vector<std::pair<int, int>> changed;  // (row, column) cells expected below 10
    std::vector<int> values;                   // their values, same order
    bool usedUp;
};

const std::vector<DamageCase> damageCases = {
    {IDBalls::BALL_NORMAL, {{3, 3}}, {9}, false},
    {IDBalls::BALL_POWER_X3, {{3, 3}}, {7}, false},
    {IDBalls::BALL_DAMAGE_HORIZONTAL_3, {{3, 2}, {3, 3}, {3, 4}}, {8, 8, 8}, false},
    {IDBalls::BALL_DAMAGE_VERTICAL_5, {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}, {8, 8, 8, 8, 8}, false},
    // Share rule: 90 % of 10 is 9, leaving 1.
    {IDBalls::BALL_CLEAR_3X3, {{2, 3}, {3, 2}, {3, 3}, {3, 4}, {4, 3}}, {1, 1, 1, 1, 1}, true},
    {IDBalls::BALL_CLEAR_SQUARE_3X3,
     {{2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 3}, {3, 4}, {4, 2}, {4, 3}, {4, 4}},
     {1, 1, 1, 1, 1, 1, 1, 1, 1},
     true},
    {IDBalls::BALL_CLEAR_HORIZONTAL, {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}}, {1, 1, 1, 1, 1, 1, 1}, true},
};
}  // namespace

TEST(Ball, DamageRulesHitTheRightCells) {
    for (const DamageCase& c : damageCases) {
        SCOPED_TRACE("ball type " + std::to_string(static_cast<int>(c.type)));
        TestBoard board(8, 7);
        board.fill(10);
        Ball* ball = board.ball(c.type);
        Block* hit = board.gc->mapBlockGameObject[3][3].block.get();
        ball->setDamageFunc(hit);
        for (int r = 0; r < 8; ++r)
            for (int col = 0; col < 7; ++col) {
                int expected = 10;
                for (std::size_t i = 0; i < c.changed.size(); ++i)
                    if (c.changed[i] == std::pair<int, int>{r, col}) expected = c.values[i];
                EXPECT_EQ(board.cellValue(r, col), expected) << "cell " << r << "," << col;
            }
        EXPECT_EQ(ball->gameObject()->isDestroyQueued(), c.usedUp);
    }
}

TEST(Ball, ShareDamageIsCappedAndNeverBreaksAlone) {
    TestBoard board;
    Ball* ball = board.ball(IDBalls::BALL_CLEAR_3X3);
    const std::pair<int, int> cases[] = {{1, 0}, {10, 9}, {300, 200}, {222, 199}};
    for (auto [value, share] : cases) EXPECT_EQ(ball->shareDamage(value), share) << value;
}

TEST(Ball, RowLineKeepsToTheBoardAndSkipsUntargetableBricks) {
    TestBoard board(8, 7);
    board.fill(10);
    // Replace two neighbours with bricks area damage never touches.
    GameObject::destroy(board.gc->mapBlockGameObject[3][4].block->gameObject());
    board.gc->mapBlockGameObject[3][4] = BlockData{};
    board.brick(3, 4, IDBricks::BRICK_ELECTRIC, 10);
    Ball* ball = board.ball(IDBalls::BALL_DAMAGE_HORIZONTAL_7);
    ball->setDamageFunc(board.gc->mapBlockGameObject[3][5].block.get());
    const int expected[7] = {10, 10, 8, 8, 10, 8, 8};  // reach 3 from column 5: 2, 3, (4 electric), 6
    for (int c = 0; c < 7; ++c) EXPECT_EQ(board.cellValue(3, c), expected[c]) << "column " << c;
}

TEST(Ball, FlatHitOnABrokenBrickDoesNothing) {
    TestBoard board;
    Block* b = board.brick(2, 2, IDBricks::BRICK_SQUARE, 3);
    Ball* ball = board.ball(IDBalls::BALL_POWER_X3);
    EXPECT_EQ(ball->setDamageFunc(b), 0);
    EXPECT_EQ(board.cellValue(2, 2), 0);
    EXPECT_EQ(ball->setDamageFunc(b), 0);  // already 0: no second break
}

TEST(Ball, ElectricPassesRaiseDamageUntilReset) {
    TestBoard board;
    Block* e1 = board.brick(1, 1, IDBricks::BRICK_ELECTRIC, 10);
    Block* e2 = board.brick(1, 2, IDBricks::BRICK_ELECTRIC, 10);
    Ball* ball = board.ball(IDBalls::BALL_NORMAL);
    ball->onTriggerEnter2D(e1->childBoxCollision->child(1)->getComponent<Collider2D>());
    ball->onTriggerEnter2D(e2->childBoxCollision->child(1)->getComponent<Collider2D>());
    EXPECT_EQ(ball->damage, 3);
    EXPECT_TRUE(e1->isUseEffectBlock);
    ball->resetDamage();
    EXPECT_EQ(ball->damage, 1);
}

TEST(Ball, StalledBallDropsOnlyAfterLaunch) {
    TestBoard board;
    Ball* waiting = board.ball(IDBalls::BALL_NORMAL, {-2, 0});
    Ball* flying = board.ball(IDBalls::BALL_NORMAL, {2, 0});
    flying->isShooting = true;  // launched, then slowed to a crawl
    flying->body->setVelocity({1, 0});
    board.engine.runSeconds(76 * 0.02 + 0.6);
    EXPECT_NEAR(flying->transform().position().y, -6.5f, 0.05f);
    EXPECT_NEAR(waiting->transform().position().y, 0.f, 0.01f);
}

namespace {
Collision2D contactWith(Collider2D* collider, Vector2 point = {}) {
    Collision2D c;
    c.collider = collider;
    c.gameObject = collider ? collider->gameObject() : nullptr;
    c.point = point;
    return c;
}

Collider2D* solidOf(Block* b) { return b->childBoxCollision->getComponent<Collider2D>(); }

GameObject* floorDown() {
    GameObject* f = GameObject::create("TestFloor");
    f->tag = "Down";
    f->addComponent<BoxCollider2D>()->setSize({9, 0.4f});
    return f;
}
}  // namespace

TEST(Ball, LineHitOnABrokenBrickStillRunsItsLine) {
    TestBoard board(8, 7);
    board.fill(10);
    Block* hit = board.gc->mapBlockGameObject[3][3].block.get();
    hit->value = 0;  // already broken earlier in this physics step
    Ball* ball = board.ball(IDBalls::BALL_DAMAGE_VERTICAL_3);
    EXPECT_EQ(ball->setDamageFunc(hit), 0);
    EXPECT_EQ(board.cellValue(2, 3), 8);
    EXPECT_EQ(board.cellValue(4, 3), 8);
    EXPECT_EQ(board.cellValue(3, 3), 10);  // the rule left the broken brick alone
}

TEST(Ball, AreaDamageNeverTouchesElectricFanBulletOrBricksAboveTheBoard) {
    // turnPlay 6: rows 0..5 are in view (row 5 at y 6.55), rows 6 and 7 are above y 7.
    const IDBalls areaTypes[] = {IDBalls::BALL_DAMAGE_HORIZONTAL_7, IDBalls::BALL_DAMAGE_VERTICAL_7,
                                 IDBalls::BALL_CLEAR_HORIZONTAL,     IDBalls::BALL_CLEAR_VERTICAL,
                                 IDBalls::BALL_CLEAR_7X7,            IDBalls::BALL_CLEAR_SQUARE_7X7};
    const struct { int row, column; IDBricks type; } specials[] = {
        {4, 3, IDBricks::BRICK_ELECTRIC}, {4, 4, IDBricks::BRICK_FAN}, {4, 2, IDBricks::BRICK_BULLET},
        {5, 1, IDBricks::BRICK_ELECTRIC}, {2, 4, IDBricks::BRICK_BULLET}};
    for (IDBalls type : areaTypes) {
        SCOPED_TRACE("ball type " + std::to_string(static_cast<int>(type)));
        TestBoard board(8, 6);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 7; ++c) {
                IDBricks t = IDBricks::BRICK_SQUARE;
                for (const auto& s : specials)
                    if (s.row == r && s.column == c) t = s.type;
                board.brick(r, c, t, 10);
            }
        Ball* ball = board.ball(type);
        ball->setDamageFunc(board.gc->mapBlockGameObject[4][1].block.get());
        for (const auto& s : specials) EXPECT_EQ(board.cellValue(s.row, s.column), 10) << s.row << "," << s.column;
        for (int r = 6; r < 8; ++r)
            for (int c = 0; c < 7; ++c) EXPECT_EQ(board.cellValue(r, c), 10) << "above the board " << r << "," << c;
        int damaged = 0;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 7; ++c) damaged += board.cellValue(r, c) < 10;
        EXPECT_GE(damaged, 2);  // the hit brick and at least one ordinary neighbour
    }
}

TEST(Ball, UsedUpClearBallCountsBackOnceAndStrikesNoMore) {
    TestBoard board(8, 6);
    board.addGunAndWalls();
    Block* a = board.brick(3, 3, IDBricks::BRICK_SQUARE, 100);
    Block* b = board.brick(3, 5, IDBricks::BRICK_SQUARE, 100);
    Ball* ball = board.ball(IDBalls::BALL_CLEAR_5X5);
    Ball* other = board.ball(IDBalls::BALL_NORMAL);
    (void)other;
    board.engine.runFrames(1);
    board.joy->countShoot = 2;
    // A corner: two bricks touched in the same physics step.
    ball->onCollisionEnter2D(contactWith(solidOf(a)));
    ball->onCollisionEnter2D(contactWith(solidOf(b)));
    EXPECT_EQ(board.cellValue(3, 3), 10);  // one share hit: 100 - 90
    EXPECT_EQ(board.cellValue(3, 5), 10);  // reached by the first hit's row reach 2, not hit again
    GameObject* floor = floorDown();
    ball->onCollisionEnter2D(contactWith(floor->getComponent<Collider2D>()));
    EXPECT_EQ(board.joy->countShoot, 1);
    EXPECT_TRUE(ball->gameObject()->isDestroyQueued());
    EXPECT_FALSE(ball->circleCollider2D->enabled());
}

TEST(Ball, FirstLandingFixesTheNextLaunchPoint) {
    TestBoard board(4, 6);
    board.addGunAndWalls();
    Ball* first = board.ball(IDBalls::BALL_NORMAL, {3.8f, -5.9f});
    Ball* second = board.ball(IDBalls::BALL_NORMAL, {-1.f, -5.9f});
    board.engine.runFrames(1);
    GameObject* floor = floorDown();
    board.joy->countShoot = 3;
    board.joy->isFirstBallDown = false;
    first->isShooting = true;
    first->onCollisionEnter2D(contactWith(floor->getComponent<Collider2D>()));
    EXPECT_TRUE(board.joy->isFirstBallDown);
    EXPECT_FLOAT_EQ(board.joy->posShoot.x, 3.f);  // clamped to the gun's range
    EXPECT_FLOAT_EQ(board.joy->posShoot.y, board.joy->gunPosition().y);
    EXPECT_FALSE(first->isShooting);
    second->onCollisionEnter2D(contactWith(floor->getComponent<Collider2D>()));
    EXPECT_FLOAT_EQ(board.joy->posShoot.x, 3.f);
    EXPECT_EQ(board.joy->countShoot, 1);
    EXPECT_EQ(first->body->velocity().magnitude(), 0.f);
}

TEST(Ball, FlightCorrectionsOnlyWhileSpedUp) {
    struct Case {
        Vector2 v;
        bool x2;
        Vector2 after;
        float rotation;
    };
    const Case cases[] = {
        {{10, 0}, false, {10, 0}, 0},      {{10, 0}, true, {10, -1.5f}, 0},
        {{-10, 0.1f}, true, {-10, -1.4f}, 89.43f},
        {{0, 10}, false, {0, 10}, 90},     {{0, 10}, true, {-1.5f, 10}, 90},
        {{6, 6}, true, {6, 6}, 45},
    };
    TestBoard board;
    Ball* ball = board.ball(IDBalls::BALL_NORMAL, {0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.v.x) + "," + std::to_string(c.v.y) + (c.x2 ? " x2" : ""));
        board.gc->isX2Speed = c.x2;
        ball->body->setVelocity(c.v);
        ball->fixedUpdate();
        EXPECT_NEAR(ball->body->velocity().x, c.after.x, 1e-3f);
        EXPECT_NEAR(ball->body->velocity().y, c.after.y, 1e-3f);
        EXPECT_NEAR(ball->transform().localEulerAngles.z, c.rotation, 0.05f);
        EXPECT_TRUE(ball->isShooting);
        EXPECT_EQ(ball->countVelocity, 0);
    }
}
