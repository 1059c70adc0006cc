#include <gtest/gtest.h>

#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "test_block_board.h"

namespace {
int shownGroup(Block* b) {
    int shown = -1;
    for (int g = 0; g < b->childText->childCount(); ++g)
        if (b->childText->child(g)->activeSelf()) shown = shown == -1 ? g : -2;
    return shown;
}
}  // namespace

TEST(Block, NumberKeepsTheCellAndPicksTheDigitGroup) {
    TestBoard board;
    Block* b = board.brick(1, 1, IDBricks::BRICK_SQUARE, 7);
    const std::pair<int, int> cases[] = {{7, 0}, {25, 1}, {305, 2}, {1234, 3}};
    for (auto [value, group] : cases) {
        b->setNumber(value, 0);
        EXPECT_EQ(board.cellValue(1, 1), value);
        EXPECT_EQ(shownGroup(b), group) << value;
    }
    b->setNumber(10000, 0);  // five digits leave the display as it was
    EXPECT_EQ(shownGroup(b), 3);
    EXPECT_EQ(board.cellValue(1, 1), 10000);
}

TEST(Block, ZeroBreaksOnceAndEmptiesTheCell) {
    TestBoard board;
    Block* b = board.brick(2, 3, IDBricks::BRICK_SQUARE, 5);
    const int counted = board.gc->maxBlockCount;
    b->setNumber(-3, 8);
    EXPECT_FALSE(b->childBoxCollision->activeSelf());
    EXPECT_EQ(b->value, 0);
    EXPECT_TRUE(b->gameObject()->isDestroyQueued());
    const BlockData& cell = board.gc->mapBlockGameObject[2][3];
    EXPECT_EQ(cell.block.get(), nullptr);
    EXPECT_EQ(cell.type, IDBricks::NONE);
    EXPECT_EQ(cell.value, 0);
    EXPECT_EQ(board.gc->maxBlockCount, counted - 1);
    b->setNumber(0, 0);  // a second zero in the same step must not count the death again
    EXPECT_EQ(board.gc->maxBlockCount, counted - 1);
}

TEST(Block, TilesOneReservesItsEmptyNeighbours) {
    TestBoard board;
    for (int i = 0; i < 4; ++i) {
        GameObject* e = GameObject::create("Fly" + std::to_string(i), board.gc->instantiateBrickEffectPool);
        e->setActive(false);
    }
    board.brick(2, 4, IDBricks::BRICK_SQUARE, 5);  // the right neighbour is taken
    Block* tiles = board.brick(2, 3, IDBricks::BRICK_TILES_1, 1);
    tiles->setNumber(0, 1);
    EXPECT_EQ(board.cellValue(1, 3), 1);  // below
    EXPECT_EQ(board.cellValue(2, 4), 5);  // occupied, untouched
    EXPECT_EQ(board.cellValue(3, 3), 1);  // above
    EXPECT_EQ(board.cellValue(2, 2), 1);  // left
}

TEST(Block, PassingTheBottomCostsBloodAndBossesStay) {
    // turnPlay 10 puts row 0 at y -4.45: one more row down passes the bottom line (-4).
    {
        TestBoard board(4, 10);
        board.gc->bloodCharacter = 10;
        Block* square = board.brick(0, 0, IDBricks::BRICK_SQUARE, 5);
        Block* fan = board.brick(0, 2, IDBricks::BRICK_FAN, 5);
        square->moveDown(1, 3);
        fan->moveDown(1, 3);
        board.engine.runSeconds(1.0);
        EXPECT_EQ(board.gc->bloodCharacter, 9);  // the fan costs nothing
        EXPECT_EQ(board.gc->mapBlockGameObject[0][0].block.get(), nullptr);
        EXPECT_EQ(board.gc->mapBlockGameObject[0][2].block.get(), nullptr);
    }  // one engine at a time

    TestBoard bossBoard(4, 10);
    bossBoard.gc->bloodCharacter = 10;
    Block* boss = bossBoard.brick(0, 2, IDBricks::BRICK_BOSS_2x2, 50);
    boss->moveDown(1, 3);
    bossBoard.engine.runSeconds(1.0);
    EXPECT_EQ(bossBoard.gc->bloodCharacter, 0);
    EXPECT_EQ(bossBoard.gc->mapBlockGameObject[0][2].block.get(), boss);
    EXPECT_FALSE(boss->gameObject()->isDestroyQueued());
}

TEST(Block, SlidingBrickTurnsAtRowNeighbours) {
    TestBoard board;
    board.brick(1, 5, IDBricks::BRICK_SQUARE, 5);
    Block* ice = board.brick(1, 3, IDBricks::BRICK_SQUARE_ICE_MOVE, 5);
    ice->velocitySpeed = 0.5f;
    // 2.4 apart with a reach of 1.24: it slides 1.16 before it turns.
    for (int i = 0; i < 200 && ice->velocitySpeed > 0; ++i) ice->moveFunc();
    EXPECT_LT(ice->velocitySpeed, 0.f);
    // Column 3 stands at x 0 and column 5 at 2.4; it turns within one step of 2.4 - 1.24.
    EXPECT_NEAR(ice->transform().position().x, 2.4f - 1.24f, 0.03f);
    EXPECT_EQ(ice->x, 3);  // the grid column stays
}

TEST(Block, ShieldRailBouncesBallsWithoutDamage) {
    TestBoard board(4, 6);
    board.addGunAndWalls();
    Block* shielded = board.brick(2, 3, IDBricks::BRICK_SQUARE_SHIELD, 20, 0);  // rail on the bottom side
    board.engine.runFrames(2);
    Ball* fromBelow = board.ball(IDBalls::BALL_NORMAL, {0, 0.5f});
    fromBelow->body->setVelocity({0, 10});
    board.engine.runSeconds(0.4);
    EXPECT_EQ(shielded->value, 20);
    EXPECT_LT(fromBelow->body->velocity().y, 0.f);

    Ball* fromAbove = board.ball(IDBalls::BALL_NORMAL, {0, 5.f});
    fromAbove->body->setVelocity({0, -10});
    board.engine.runSeconds(0.4);
    EXPECT_EQ(shielded->value, 19);
}
