// The boom brick's explosion: which neighbours it reaches, what it does to them, the counter, its
// effects and sounds, and that a boom brick broken by a ball sets it off.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"
#include "pieces/Ball.h"
#include "scenes/PiecesBalls.h"
#include "test_board_scene.h"

namespace {
// Brick types as plain ints, the form in which the tables and s.brick use them; they are cast to
// IDBricks where Block::isCounted is asked.
constexpr int boom = 13, square = 0, electric = 22, squareBullet = 17, boss2x2 = 19;
// Child positions in two different pools: the first two index effectBulletSkill, hitRedSlot
// indexes effectGameplayPool.
constexpr int skillSlotHorizontal3 = 14, skillSlotVertical3 = 15, hitRedSlot = 7;

enum class Axis { Horizontal, Vertical };

/// Every pick of the random pool lands on one side of the explosion's fair coin.
void forceAxis(Axis axis) { Mode::instance->randomNumber.assign(Mode::poolSize, axis == Axis::Vertical ? 50 : 0); }

/// A board of `rows` rows with turnPlay 6: rows 0..5 stand at y 0.55..6.55 (in view), row 6 and
/// above at 7.75 and higher (not in view yet).
void emptyGrid(BoardScene& s, int rows) {
    // Replaces the whole grid with empty cells, seven per row. It has to run before any brick is
    // placed, since bricks entered earlier would lose their cells.
    s.gc->mapBlockGameObject.assign(static_cast<size_t>(rows), std::vector<BlockData>(7));
    s.gc->turnPlay = 6;
}

// Effects are shown by activating pooled children, so the active ones in a slot are the effects on
// display.
int activeIn(GameObject* slot) {
    int n = 0;
    for (GameObject* g : slot->childList())
        if (g->activeSelf()) ++n;
    return n;
}

// Records what the UI is told to play and vibrate, in order. The callbacks capture this, so the
// object must not be copied or moved and has to live as long as the engine is stepped.
struct Sounds {
    std::vector<int> played, vibrations;
    explicit Sounds(BoardScene& s) {
        s.ui->turnOnSound.set(s.gc, [this](int i) { played.push_back(i); });
        s.ui->vibrateOutput.set(s.gc, [this](int ms) { vibrations.push_back(ms); });
    }
};

/// Steps single frames until the explosion's sound is heard (at most 1 s); true when it was.
bool runUntilBoom(BoardScene& s, const Sounds& sounds) {
    // Looks before each step and stops on the frame in which sound 3 arrives, so the caller still
    // finds the effects that were started with it.
    for (int i = 0; i < 60; ++i) {
        if (std::count(sounds.played.begin(), sounds.played.end(), 3)) return true;
        s.engine.runFrames(1);
    }
    // Covers a sound that came during the 60th frame, after the loop's last look.
    return std::count(sounds.played.begin(), sounds.played.end(), 3) > 0;
}

// Reads the grid and not the brick, so it also works once the brick has been destroyed.
int cellValue(const BoardScene& s, int row, int column) {
    return s.gc->mapBlockGameObject[static_cast<size_t>(row)][static_cast<size_t>(column)].value;
}
}  // namespace

// Checks the target choice on its own, without a scene. The arguments are column first and row
// second, while the resulting cells are {row, column}; mixing the two up is easy.
TEST(BoardBoom, TargetsStopAtTheGridEdges) {
    using Cells = std::vector<std::array<int, 2>>;  // {row, column}
    struct Case {
        int column, row;
        bool vertical;
        int rows;
        Cells cells;
    };
    // A neighbour outside the grid is dropped, not clamped: at row 0 vertical, row -1 disappears
    // and {1, 5} remains, and with a single row nothing is left. The comparison also fixes the
    // order, with the lower row or column first.
    const Case cases[] = {
        {3, 2, false, 6, {{2, 2}, {2, 4}}},
        {3, 2, true, 6, {{1, 3}, {3, 3}}},
        {0, 4, false, 6, {{4, 1}}},
        {6, 4, false, 6, {{4, 5}}},
        {5, 0, true, 6, {{1, 5}}},
        {2, 5, true, 6, {{4, 2}}},
        {2, 0, true, 1, {}},
        {0, 0, false, 1, {{0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " row " << c.row << (c.vertical ? " vertical" : " horizontal"));
        EXPECT_EQ(GameplayController::boomTargets(c.column, c.row, c.vertical, c.rows), c.cells);
    }
}

// A dying boom brick in (row, column) with the given neighbours: the table says what each
// neighbour's cell holds after the explosion (0 = the brick is gone).
TEST(BoardBoom, ExplosionHitsTheNeighboursAlongTheDrawnAxis) {
    struct Brick {
        int row, column, type, value, after;
    };
    struct Case {
        const char* name;
        int rows, row, column;
        Axis axis;
        std::vector<Brick> around;
        int hits;  ///< "HitRed" effects shown
    };
    // Ordinary bricks lose their full value, so 9999 breaks just like 7. In the case with 8 rows
    // the brick above exists in row 6 at y 7.75, but it is not in view and so keeps its number.
    const Case cases[] = {
        {"horizontal breaks left and right, leaves up and down", 6, 2, 3, Axis::Horizontal,
         {{2, 2, square, 7, 0}, {2, 4, square, 40, 0}, {1, 3, square, 7, 7}, {3, 3, square, 7, 7}}, 2},
        {"vertical breaks up and down, leaves left and right", 6, 2, 3, Axis::Vertical,
         {{1, 3, square, 7, 0}, {3, 3, square, 9999, 0}, {2, 2, square, 7, 7}, {2, 4, square, 7, 7}}, 2},
        {"column 6 horizontal: only the left neighbour", 6, 3, 6, Axis::Horizontal,
         {{3, 5, square, 7, 0}, {2, 6, square, 7, 7}, {4, 6, square, 7, 7}}, 1},
        {"column 0 horizontal: only the right neighbour", 6, 3, 0, Axis::Horizontal,
         {{3, 1, square, 7, 0}, {2, 0, square, 7, 7}}, 1},
        {"row 0 vertical: only the cell above", 6, 0, 4, Axis::Vertical,
         {{1, 4, square, 7, 0}, {0, 3, square, 7, 7}, {0, 5, square, 7, 7}}, 1},
        {"last row vertical: only the cell below", 6, 5, 4, Axis::Vertical, {{4, 4, square, 7, 0}}, 1},
        {"a row not yet in view is spared", 8, 5, 1, Axis::Vertical, {{4, 1, square, 7, 0}, {6, 1, square, 7, 7}}, 1},
        {"empty neighbours: nothing to hit", 6, 2, 2, Axis::Horizontal, {{1, 2, square, 7, 7}}, 0},
        {"electric bricks are never area-damaged, square bullets are", 6, 2, 2, Axis::Horizontal,
         {{2, 1, electric, 7, 7}, {2, 3, squareBullet, 7, 0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardScene s(0, false);
        emptyGrid(s, c.rows);
        Sounds sounds(s);
        // The axis is drawn from the random pool, so the pool must be filled before the boom brick
        // breaks.
        forceAxis(c.axis);
        Block* boomBrick = s.brick(c.row, c.column, boom, 3);
        for (const Brick& b : c.around) s.brick(b.row, b.column, b.type, b.value);
        // Read once all bricks stand, because placing them raises the counter too.
        const int countBefore = s.gc->maxBlockCount;
        boomBrick->setNumber(0, 3);
        // Stops at the blast itself, so the hit effects below are counted while they are still
        // active.
        ASSERT_TRUE(runUntilBoom(s, sounds));
        GameObject* hitRed = s.ui->effectGameplayPool->child(hitRedSlot);
        EXPECT_EQ(activeIn(hitRed), c.hits);
        s.engine.runFrames(2);  // broken bricks leave at the end of their frame
        int killedCounted = 1;   // the boom brick itself
        for (const Brick& b : c.around) {
            EXPECT_EQ(cellValue(s, b.row, b.column), b.after) << "cell " << b.row << ", " << b.column;
            // Of the broken neighbours, those that Block::isCounted accepts are added to the boom
            // brick's 1. Two broken squares give 3, which must be both the drop of the counter and
            // the mission total.
            if (b.after == 0 && Block::isCounted(static_cast<IDBricks>(b.type))) ++killedCounted;
        }
        EXPECT_EQ(s.gc->maxBlockCount, countBefore - killedCounted);
        EXPECT_EQ(s.missionTotal(4), killedCounted);
        // The boom brick is gone in each case, so the live bricks are exactly the neighbours that
        // keep a number.
        EXPECT_EQ(s.liveBrickCount(), static_cast<int>(std::count_if(c.around.begin(), c.around.end(),
                                                                      [](const Brick& b) { return b.after != 0; })));
    }
}

// A boss loses at most 200 per blast: 300 - 200 leaves 100, while 150 is below the cap and breaks.
// In the last case the boom brick at (1, 6) has (1, 5) on its left, a covered cell, so the boss
// keeps all 300.
TEST(BoardBoom, BossesLoseTheCapAndCoveredCellsAreNotHitAgain) {
    struct Case {
        const char* name;
        int bossValue, boomRow, boomColumn;
        int bossAfter;  ///< 0: the boss broke
    };
    // The 2x2 boss anchors at (row 0, column 4) and covers (0, 5), (1, 4) and (1, 5).
    const Case cases[] = {
        {"anchor cell: a boss of 300 keeps 100", 300, 0, 3, 100},
        {"anchor cell: a boss of 150 breaks", 150, 0, 3, 0},
        {"a covered cell is no target", 300, 1, 6, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardScene s(0, false);
        emptyGrid(s, 6);
        Sounds sounds(s);
        forceAxis(Axis::Horizontal);
        // The next line reads the boss from its anchor cell, so a failed placement has to end the
        // test here.
        ASSERT_TRUE(s.gc->instantiateBrick(boss2x2, c.bossValue, 0, 4, 2, std::array<int, 2>{4, 0}, -1));
        Block* boss = s.gc->mapBlockGameObject[0][4].block.get();
        Block* boomBrick = s.brick(c.boomRow, c.boomColumn, boom, 2);
        const int countBefore = s.gc->maxBlockCount;
        boomBrick->setNumber(0, 2);
        ASSERT_TRUE(runUntilBoom(s, sounds));
        s.engine.runFrames(2);
        // A surviving boss leaves just the boom brick to count, a broken one makes it two. The
        // boss pointer is used in the first branch only, because a broken boss may already be
        // destroyed.
        if (c.bossAfter > 0) {
            ASSERT_TRUE(boss);
            EXPECT_EQ(boss->value, c.bossAfter);
            EXPECT_EQ(cellValue(s, 0, 4), c.bossAfter);
            EXPECT_EQ(s.gc->maxBlockCount, countBefore - 1);
        } else {
            EXPECT_EQ(s.gc->maxBlockCount, countBefore - 2);
            EXPECT_EQ(s.missionTotal(4), 2);
        }
    }
}

TEST(BoardBoom, ShowsTheAxisEffectWithSoundVibrationAndShake) {
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        BoardScene s(0, false);
        emptyGrid(s, 6);
        Sounds sounds(s);
        forceAxis(axis);
        const Vector2 at{0, 3.0f};
        // Starts the explosion directly at column 3, row 2 of an empty grid. With no brick to hit,
        // what appears comes from the blast alone.
        s.gc->setDamageBrickBoom(at, 3, 2);
        s.engine.runSeconds(0.1);
        EXPECT_TRUE(sounds.played.empty()) << "nothing before the 0.2 s wait";
        ASSERT_TRUE(runUntilBoom(s, sounds));
        const int shown = axis == Axis::Vertical ? skillSlotVertical3 : skillSlotHorizontal3;
        // Both slots are checked, since showing the two effects together would satisfy a test of
        // the expected one alone.
        const int other = axis == Axis::Vertical ? skillSlotHorizontal3 : skillSlotVertical3;
        GameObject* slot = s.ui->effectBulletSkill->child(shown);
        ASSERT_EQ(activeIn(slot), 1);
        for (GameObject* g : slot->childList())
            if (g->activeSelf()) {
                EXPECT_FLOAT_EQ(g->transform().position().x, at.x);
                // The effect belongs at the point passed in: y 3.0 differs from the centre of row
                // 2 at 2.95, so snapping to the cell would fail here.
                EXPECT_FLOAT_EQ(g->transform().position().y, at.y);
            }
        EXPECT_EQ(activeIn(s.ui->effectBulletSkill->child(other)), 0);
        EXPECT_EQ(sounds.played, std::vector<int>{3});  // "BoomLarge"
        EXPECT_EQ(sounds.vibrations, std::vector<int>{60});
        // The shake runs as a tween on the camera, so a running tween there is the sign of it.
        EXPECT_GT(Tweens::countOn(s.ui->mainCamera), 0);
    }
}

// Two boom bricks side by side: the first sets off the second, whose blast finds the first's cell
// already empty. Each brick is counted exactly once.
TEST(BoardBoom, ChainedBoomBricksAreCountedOnce) {
    BoardScene s(0, false);
    emptyGrid(s, 6);
    Sounds sounds(s);
    forceAxis(Axis::Horizontal);
    Block* first = s.brick(2, 2, boom, 4);
    s.brick(2, 3, boom, 4);
    s.brick(2, 4, square, 6);
    s.brick(2, 1, square, 6);
    // The starting count must be exact: with 4 bricks, counting one of them twice would end at -1
    // instead of 0.
    ASSERT_EQ(s.gc->maxBlockCount, 4);
    first->setNumber(0, 4);
    // A fixed time is used because runUntilBoom would stop at the first of the two sounds. The two
    // waits of 0.2 s follow each other and fit well within 1 s.
    s.engine.runSeconds(1.0);
    EXPECT_EQ(s.gc->maxBlockCount, 0);
    EXPECT_EQ(s.missionTotal(4), 4);
    // One sound per boom brick. A third would mean that the second blast had set off the first
    // brick again.
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), 3), 2);
    EXPECT_EQ(s.liveBrickCount(), 0);
}

TEST(BoardBoom, BoomBrickBrokenByABallExplodes) {
    BoardScene s(0, false);
    emptyGrid(s, 6);
    Sounds sounds(s);
    forceAxis(Axis::Vertical);
    // A ball flying left along row 1 meets the boom brick of number 1 at (row 1, column 3).
    Block* boomBrick = s.brick(1, 3, boom, 1);
    s.brick(0, 3, square, 50);
    s.brick(2, 3, square, 50);
    s.brick(1, 2, square, 50);
    const Vector2 brickAt = boomBrick->position2D();
    // The ball starts 1.5 to the right and flies at 8, so it arrives in less than 0.2 s. The wait
    // before the blast then still ends well inside the 1 s run.
    GameObject* g = instantiate(PiecesBalls::ball(0), Vector3(brickAt.x + 1.5f, brickAt.y, 0), s.gc->bulletList);
    Ball* ball = g->getComponent<Ball>();
    ball->IDBalls = IDBalls::BALL_NORMAL;
    // Called after IDBalls is set, because the damage rule is chosen from the ball's type.
    ball->initDamageStart();
    ball->isShooting = true;
    ball->body->setVelocity({-8, 0});
    s.engine.runSeconds(1.0);
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), 3), 1);
    // One ball could not take 50 from both vertical neighbours, which lie off its path, so their
    // empty cells show that the blast reached them.
    EXPECT_EQ(cellValue(s, 0, 3), 0);
    EXPECT_EQ(cellValue(s, 2, 3), 0);
    // Only more than 0 is asked for, not 50, since the ball flies along this row and may hit the
    // brick itself.
    EXPECT_GT(cellValue(s, 1, 2), 0) << "the left neighbour is off the vertical axis";
}
