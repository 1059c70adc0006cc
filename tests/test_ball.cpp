#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Rigidbody2D.h"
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
