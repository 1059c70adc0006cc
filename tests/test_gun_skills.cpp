// The guns' skills: which gun gets which, when they are rolled, what each does to the board, and
// the rocket and bomb flights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "foundation/PrefapsList.h"
#include "pieces/Ball.h"
#include "pieces/SkillsGun.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UIPointerRouter.h"
#include "test_board_scene.h"

namespace {
// Runs the gun skills against small boards laid out by hand and checks the brick numbers,
// positions, effects, sounds and counters they leave. SkillBoard prepares the rows and the turn
// offset and records sounds. Most tests then call a skill method directly on the shared Joysticks
// instance and step the engine by frames, because flights and pushes take effect later than the
// call. Two tests take a longer route, one through real volleys and one through injected keys. The
// closing SkillsGun tests need no board: they check the flight formulas as plain functions and fly
// bare objects in an engine of their own.
constexpr int square = 0, slidingSquare = 5, electric = 22, bullet = 24, fan = 25, boss2x2 = 19;
// These are child positions in the effect pool, which is how shown() looks them up.
constexpr int healEffect = 11, pushEffect = 12;

/// A play scene whose board starts no level: `rows` empty rows with the chapter moved `turnPlay`
/// rows down (turnPlay 6: rows 0..5 on screen, row 5 at y 6.55, row 6 above the board).
struct SkillBoard : BoardScene {
    // Sound numbers in the order they were raised. The handler set in the constructor captures
    // this, so the fixture must stay at one address while the scene lives.
    std::vector<int> sounds;
    Joysticks* joy = Joysticks::instance;

    explicit SkillBoard(int rows = 8, int turnPlay = 6) : BoardScene(0, false) {
        gc->effectPool = ui->effectGameplayPool;
        // Seven cells a row, as on the real board. Assigning replaces the whole map, so it has to
        // come before the first brick is placed.
        gc->mapBlockGameObject.assign(static_cast<size_t>(rows), std::vector<BlockData>(7));
        gc->turnPlay = turnPlay;
        gc->isGameOver = false;
        ui->turnOnSound.set(gc, [this](int i) { sounds.push_back(i); });
        engine.runFrames(1);
    }

    // Leaves out objects already queued for destruction: they can still be in the root list, and a
    // projectile that has arrived would otherwise be counted as flying.
    int roots(const std::string& name) {
        int n = 0;
        for (GameObject* g : engine.scenes().activeScene()->roots())
            if (g->name() == name && !g->isDestroyQueued()) ++n;
        return n;
    }
    bool heard(int sound) const { return std::count(sounds.begin(), sounds.end(), sound) > 0; }
    int value(int row, int column) const { return gc->mapBlockGameObject[size_t(row)][size_t(column)].value; }
    // Pooled effects stay in the child list while inactive, so the length of the list says
    // nothing. Adding up activeSelf() counts the ones showing.
    int shown(int effectKind) const {
        int n = 0;
        for (GameObject* g : gc->effectPool->child(effectKind)->childList()) n += g->activeSelf();
        return n;
    }
    // Turns seconds into frames at 60 a second, so 1.8 s is 108 frames. Rounding keeps a product
    // that falls just under a whole number from losing a frame.
    void seconds(double s) { engine.runFrames(static_cast<int>(std::lround(s * 60))); }
};
}  // namespace

TEST(GunSkills, EachGunGetsItsSkillAndThePlainGunNone) {
    SkillBoard s;
    // The range runs past both ends of the skilled guns 1 to 7. One Joysticks serves the whole
    // loop, so gun 8 also shows that choosing a gun without a skill clears the callable left by
    // gun 7.
    for (int gun = -1; gun <= 8; ++gun) {
        s.joy->IDGun = static_cast<IDGun>(gun);
        s.joy->setSkillGun();
        EXPECT_EQ(static_cast<bool>(s.joy->skillGun), gun >= 1 && gun <= 7) << "gun " << gun;
    }
    // The chosen callable is the gun's own: the heal gun's heals.
    s.joy->IDGun = IDGun::GUN_HEAL;
    s.joy->setSkillGun();
    s.gc->bloodCharacter = 3;
    s.joy->skillGun();
    EXPECT_EQ(s.gc->bloodCharacter, 5);
}

TEST(GunSkills, HealGivesTwoBloodNeverAboveTen) {
    // From 9 the second point is lost: the result is 10, not 11. The checks on effect and sound
    // hold for 10 as well, so a heal that changes nothing is still shown and heard.
    const std::pair<int, int> cases[] = {{4, 6}, {8, 10}, {9, 10}, {10, 10}, {0, 2}};
    for (auto [before, after] : cases) {
        // A new scene for each case, because shown() must find exactly one heal effect and the
        // recorded sounds must start empty.
        SkillBoard s;
        s.gc->bloodCharacter = before;
        s.joy->skillGun_1();
        EXPECT_EQ(s.gc->bloodCharacter, after) << "from " << before;
        EXPECT_EQ(s.shown(healEffect), 1);
        EXPECT_TRUE(s.heard(SOUND_HEAL_SKILL));
    }
}

TEST(GunSkills, VisibleBricksAreTheNineRowsOnScreenWithoutElectricBulletAndFan) {
    SkillBoard s(14, 11);  // rows 2..10 on screen
    // Rows 1 and 11 lie one step outside the screen and rows 2 and 10 are its first and last, so
    // an error of one row at either edge changes the result.
    s.brick(1, 0);
    s.brick(2, 1);
    s.brick(10, 6);
    s.brick(11, 3);
    s.brick(5, 2, electric);
    s.brick(5, 3, bullet);
    s.brick(5, 4, fan);
    s.brick(6, 5, slidingSquare);
    using Cells = std::vector<std::array<int, 2>>;
    // The result follows the board from the lowest row index up, not the order of placing: row 10
    // was filled before row 6. The sliding square is listed here, although rockets and bombs
    // refuse it as a target.
    EXPECT_EQ(Joysticks::visibleBricks(), (Cells{{2, 1}, {6, 5}, {10, 6}}));
    const Cells empty = Joysticks::emptyVisibleCells();
    // 63 cells less six leaves 57. The electric, bullet and fan bricks count as occupying their
    // cells here even though visibleBricks() skips them, so the two lists do not add up to the
    // whole screen.
    EXPECT_EQ(empty.size(), 9u * 7u - 6u);  // six of the cells on screen hold bricks
    EXPECT_EQ(empty.front(), (std::array<int, 2>{2, 0}));
    // Cell {10, 6} holds a brick, so the last empty one is a column earlier.
    EXPECT_EQ(empty.back(), (std::array<int, 2>{10, 5}));
}

TEST(GunSkills, RocketsAndBombNeedABrickThatStaysInItsCell) {
    struct Case {
        const char* what;
        std::vector<std::array<int, 2>> bricks;  // row, type
    };
    const Case cases[] = {
        {"an empty board", {}},
        {"only electric, bullet and fan bricks", {{1, electric}, {2, bullet}, {3, fan}}},
        {"only sliding bricks (50 picks, none launches)", {{1, 5}, {2, 6}, {3, 8}, {4, 10}}},
        {"a brick not yet on screen", {{6, square}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkillBoard s;
        // The position in the list serves as the column, which keeps the bricks of a case out of
        // each other's cells.
        for (size_t i = 0; i < c.bricks.size(); ++i) s.brick(c.bricks[i][0], static_cast<int>(i), c.bricks[i][1]);
        s.joy->skillGun_2();
        s.joy->skillGun_5();
        s.engine.runFrames(1);
        EXPECT_EQ(s.roots("Rocket"), 0);
        EXPECT_EQ(s.roots("Bomb"), 0);
        // A skill that finds no target does not count as fired, so the counter stays at zero after
        // both calls.
        EXPECT_EQ(s.joy->skillsFired, 0);
    }
}

TEST(GunSkills, TwoRocketsHitHalfTheNumberAtLeastFifteenEach) {
    struct Case {
        int number, after;
    };
    // One brick on screen: both rockets pick it. 100 -> 50 -> 25; 20 -> 5 -> breaks; 40 -> 20 -> 5.
    const Case cases[] = {{100, 25}, {20, 0}, {40, 5}, {15, 0}};
    // The damage is worked out on landing, from what is left by then. For 40 the first rocket
    // takes 20, and the second takes 15 because half of 20 is below the minimum, leaving 5. For 15
    // the first rocket already breaks the brick and the second lands on an empty cell, which must
    // leave the value at 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        SkillBoard s;
        s.brick(2, 3, square, c.number);
        s.joy->skillGun_2();
        EXPECT_EQ(s.roots("Rocket"), 2);
        // The pair of rockets is one use of the skill.
        EXPECT_EQ(s.joy->skillsFired, 1);
        s.seconds(1.8);  // the flights take 1 to 1.5 s
        EXPECT_EQ(s.roots("Rocket"), 0);
        EXPECT_EQ(s.value(2, 3), c.after);
        EXPECT_TRUE(s.heard(SOUND_BOOM_SMALL));
    }
}

TEST(GunSkills, ARocketFliesAlongItsPathAndTurnsWithIt) {
    SkillBoard s;
    // A target far to the side gives the path a clear sideways bulge and a clear turn.
    s.brick(5, 6, square, 100);  // top right: x 3.6, y 6.55
    s.joy->skillGun_2();
    GameObject* rocket = nullptr;
    for (GameObject* g : s.engine.scenes().activeScene()->roots())
        if (g->name() == "Rocket") rocket = g;
    ASSERT_TRUE(rocket);
    const Vector3 start = rocket->transform().position();
    EXPECT_NEAR(start.y, s.gc->posBullet->transform().position().y, 1e-4f);
    // The rocket is destroyed during the loop, so it is followed through a weak handle that turns
    // false instead of through the raw pointer.
    Weak<GameObject> watched(rocket);
    float lowestX = start.x;
    bool turned = false;
    // 120 frames are 2 s, longer than the slowest flight, so the loop ends by the rocket's arrival
    // and not by its limit.
    for (int f = 0; f < 120 && watched; ++f) {
        s.engine.runFrames(1);
        // The frame just run may have destroyed the rocket, so the handle is tested again before
        // its transform is read.
        if (!watched) break;
        lowestX = std::min(lowestX, watched->transform().position().x);
        turned = turned || std::abs(watched->transform().localEulerAngles.z) > 5;
    }
    // The target is to the right: the path bulges to the left of the straight line first.
    EXPECT_LT(lowestX, start.x - 0.3f);
    EXPECT_TRUE(turned);
    EXPECT_FALSE(watched);  // destroyed on arrival
}

TEST(GunSkills, AFlightLandingOnABrokenBrickStillExplodes) {
    SkillBoard s;
    Block* b = s.brick(3, 3, square, 500);
    s.joy->skillGun_5();
    ASSERT_EQ(s.roots("Bomb"), 1);
    // The target goes while the bomb is in the air, so the landing has to cope with an empty cell.
    b->setNumber(0, 500);  // the balls got there first
    s.engine.runFrames(1);
    // Placed after the launch, so the bomb cannot have picked this brick as its target.
    s.brick(3, 4, square, 9);  // another brick beside the empty cell is not hit
    for (int f = 0; f < 120 && s.roots("Bomb") > 0; ++f) s.engine.runFrames(1);
    EXPECT_EQ(s.roots("Bomb"), 0);
    EXPECT_EQ(s.shown(14), 1);  // "BoomExplosionEffect"
    EXPECT_TRUE(s.heard(SOUND_BOOM_SMALL));
    s.engine.runFrames(1);
    EXPECT_EQ(s.value(3, 3), 0);
    EXPECT_EQ(s.value(3, 4), 9);
}

TEST(GunSkills, TheBombBreaksAnyBrickAndTakesTheCapFromABoss) {
    struct Case {
        const char* what;
        int type, number, after;
    };
    const Case cases[] = {
        {"a square of 5000 breaks", square, 5000, 0},
        {"a square of 1 breaks", square, 1, 0},
        {"a boss of 500 keeps 300", boss2x2, 500, 300},
        {"a boss of 150 breaks", boss2x2, 150, 0},
    };
    // The boss rows show a cap of 200 on the damage: 500 keeps 300, while 150 is below the cap and
    // breaks. An ordinary square has no such cap, so even 5000 goes at once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkillBoard s;
        if (c.type == boss2x2)
            ASSERT_TRUE(s.gc->instantiateBrick(boss2x2, c.number, 2, 3, 2, std::array<int, 2>{3, 2}, -1));
        else
            s.brick(2, 3, c.type, c.number);
        // Read after the brick is placed, so the later comparison sees just the bomb's effect: one
        // less if the brick broke, unchanged if the boss survived.
        const int counted = s.gc->maxBlockCount;
        s.joy->skillGun_5();
        s.seconds(1.7);
        EXPECT_EQ(s.value(2, 3), c.after);
        EXPECT_EQ(s.gc->maxBlockCount, counted - (c.after == 0 ? 1 : 0));
    }
}

TEST(GunSkills, PushAndFreezeActOnlyWithAnOrdinaryBrickLowEnough) {
    struct Case {
        const char* what;
        int row, type;  // row 4 stands at y 5.35, row 5 at 6.55
        bool pushes, freezes;
    };
    const Case cases[] = {
        {"a square at y 5.35", 4, square, true, true},
        {"a square at y 6.55", 5, square, false, true},
        {"only an electric brick low down", 1, electric, false, false},
        {"a square above the board", 6, square, false, false},
    };
    // The two skills have different limits. A brick at y 6.55 is low enough to freeze but not to
    // push, and an electric brick sets off neither, however low it stands.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkillBoard s;
        Block* b = s.brick(c.row, 2, c.type);
        const float y = b->transform().position().y;
        s.joy->skillGun_3();
        // The effect shows at the moment of the call, before any brick has moved.
        EXPECT_EQ(s.shown(pushEffect), c.pushes ? 1 : 0);
        s.seconds(0.7);
        EXPECT_NEAR(b->transform().position().y, y, 1e-4f);  // the push waits 0.75 s
        EXPECT_EQ(s.gc->turnPlay, 6);
        s.seconds(0.6);
        // A push lifts the brick by one row, 1.2 units, so 5.35 becomes 6.55. The turn count drops
        // from 6 to 5 with it, since the count tells how many rows have come down.
        EXPECT_NEAR(b->transform().position().y, c.pushes ? y + 1.2f : y, 1e-3f);
        EXPECT_EQ(s.gc->turnPlay, c.pushes ? 5 : 6);
        EXPECT_EQ(s.heard(SOUND_PUSH_SKILL), c.pushes);

        // In the first case the brick has already been pushed up to y 6.55 by now, which is still
        // low enough for a freeze. Each call adds one turn, hence 2.
        s.joy->skillGun_4();
        s.joy->skillGun_4();
        EXPECT_EQ(s.gc->countFreezeItem, c.freezes ? 2 : 0);  // frozen turns add up
        EXPECT_EQ(s.gc->freezeOverlay()->activeSelf(), c.freezes);
        EXPECT_EQ(s.heard(SOUND_FREEZE_SKILL), c.freezes);
    }
}

TEST(GunSkills, DamageDoublesTheBallsAndEnlargesTheGunUntilTheVolleyIsBack) {
    SkillBoard s;
    s.gc->createBullet(0);
    s.gc->createBullet(0);
    s.engine.runFrames(1);
    std::vector<Ball*> balls;
    for (GameObject* g : s.joy->ballList->childList()) balls.push_back(g->getComponent<Ball>());
    ASSERT_EQ(balls.size(), 2u);
    // The swelling is applied to the bow's first child, not to the bow itself.
    GameObject* models = s.joy->bow->child(0);
    s.joy->skillGun_6();
    // The flag is set by the call, while the scale needs time to reach 1.3 and is read 0.6 s
    // later.
    EXPECT_TRUE(s.joy->isScaleGun);
    for (Ball* b : balls) EXPECT_EQ(b->damage, 2 * b->damageDefault);
    s.seconds(0.6);
    EXPECT_NEAR(models->transform().localScale.x, 1.3f, 1e-3f);
    // The volley comes back: every ball reported, then the turn closes.
    s.joy->countShoot = 2;
    s.joy->downCountShoot();
    s.joy->downCountShoot();
    EXPECT_FALSE(s.joy->isScaleGun);
    EXPECT_FLOAT_EQ(models->transform().localScale.x, 1.f);
    // The gun shrinks back at once, but the balls' damage is checked after the turn has had 1.1 s
    // to close.
    s.seconds(1.1);
    for (Ball* b : balls) EXPECT_EQ(b->damage, b->damageDefault);
}

TEST(GunSkills, TheElectricBrickTakesOnlyAnEmptyCellOnScreen) {
    {
        SkillBoard s(8, 6);
        // Filling 41 of the 42 cells on screen leaves row 4, column 5 as the single possible
        // choice, so the result does not depend on chance.
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 7; ++c)
                if (!(r == 4 && c == 5)) s.brick(r, c);
        const int counted = s.gc->maxBlockCount;
        s.joy->skillGun_7();
        Block* e = s.gc->mapBlockGameObject[4][5].block.get();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->IdBrick, IDBricks::BRICK_ELECTRIC);
        EXPECT_EQ(e->value, 10);
        EXPECT_EQ(s.gc->maxBlockCount, counted);  // electric bricks do not count
        EXPECT_EQ(s.joy->skillsFired, 1);
    }
    {
        SkillBoard s(8, 6);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 7; ++c) s.brick(r, c);
        const int bricks = s.liveBrickCount();
        s.joy->skillGun_7();
        // Rows 6 and 7 are empty yet lie above the screen, so the skill places nothing and is not
        // counted.
        EXPECT_EQ(s.liveBrickCount(), bricks);  // the empty rows above the board are not on screen
        EXPECT_EQ(s.joy->skillsFired, 0);
    }
}

TEST(GunSkills, RolledAtTheStartOfTheVolleyOrForPushAndBuffAtTheEndOfTheTurn) {
    struct Case {
        IDGun gun;
        int rate;
        int atStart, atEnd;  // skillsFired after the launch and after the turn close
    };
    const Case cases[] = {
        {IDGun::GUN_HEAL, 100, 1, 1},  {IDGun::GUN_FREEZE, 100, 1, 1}, {IDGun::GUN_DAMAGE, 100, 1, 1},
        {IDGun::GUN_BUFF, 100, 0, 1},  {IDGun::GUN_PUSH, 100, 0, 1},   {IDGun::GUN_HEAL, 0, 0, 0},
        {IDGun::GUN_BUFF, 0, 0, 0},    {IDGun::GUN_NORMAL, 100, 0, 0},
    };
    // Rates of 100 and 0 take chance out of the roll. The counter adds up over the turn, so 1 then
    // 1 means a skill fired at launch and was not rolled again at the end, while 0 then 1 means it
    // fired at the close.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gun " << static_cast<int>(c.gun) << " at " << c.rate << " %");
        BoardScene s(12);  // bricks low enough for Push and Freeze, too many to clear in one volley
        s.engine.runSeconds(0.5);
        s.finishSpin();
        s.engine.runSeconds(2);
        Joysticks* joy = Joysticks::instance;
        joy->IDGun = c.gun;
        joy->rateSkillGun = c.rate;
        joy->setSkillGun();
        ASSERT_TRUE(s.gc->checkNoBlock(6));
        ASSERT_TRUE(joy->aimAndFire({0.05f, 1}));
        s.engine.runFrames(1);
        EXPECT_EQ(joy->skillsFired, c.atStart);
        // The limit of 2400 frames, 40 s of play, makes a volley that does not end fail at the
        // next check instead of hanging the test.
        for (int f = 0; f < 60 * 40 && joy->isShooting; ++f) s.engine.runFrames(1);
        ASSERT_FALSE(joy->isShooting);
        EXPECT_EQ(joy->skillsFired, c.atEnd);
    }
}

TEST(GunSkills, DebugKeysRunRocketBombAndElectricOnlyInADebugRun) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug run" : "player's run");
        EngineConfig config;
        config.debug = debug;
        BoardScene s(0, false, 1, config);
        auto* input = s.engine.addSystem(UIPointerRouter::makeInput());
        // The same board as SkillBoard sets up, repeated here because the scene needs its own
        // engine configuration.
        s.gc->effectPool = s.ui->effectGameplayPool;
        s.gc->mapBlockGameObject.assign(8, std::vector<BlockData>(7));
        s.gc->turnPlay = 6;
        s.brick(2, 2, square, 100);
        Joysticks* joy = Joysticks::instance;
        joy->isShooting = true;  // "whatever the state"
        const int bricks = s.liveBrickCount();
        // One frame per key lets each press be handled by itself. Three frames are far shorter
        // than a flight, so the rockets and the bomb are still in the air when they are counted.
        for (KeyCode key : {KeyCode('2'), KeyCode('5'), KeyCode('7')}) {
            input->injectKey(key);
            s.engine.runFrames(1);
        }
        int rockets = 0, bombs = 0;
        for (GameObject* g : s.engine.scenes().activeScene()->roots()) {
            rockets += g->name() == "Rocket";
            bombs += g->name() == "Bomb";
        }
        EXPECT_EQ(rockets, debug ? 2 : 0);
        EXPECT_EQ(bombs, debug ? 1 : 0);
        EXPECT_EQ(s.liveBrickCount(), bricks + (debug ? 1 : 0));  // the electric brick
        EXPECT_EQ(joy->skillsFired, debug ? 3 : 0);
    }
}

TEST(SkillsGun, ProgressLawsAndSwell) {
    EXPECT_FLOAT_EQ(SkillsGun::jumpStep(0, 0.1f, 1), 0.1f);
    // The step grows with progress: its factor is 1 at the start and 1.5 at a quarter of the way.
    // A duration of 2 halves the time share from 0.1 to 0.05 and leaves the factor alone.
    EXPECT_FLOAT_EQ(SkillsGun::jumpStep(0.25f, 0.1f, 1), 0.25f + 0.1f * 1.5f);
    EXPECT_FLOAT_EQ(SkillsGun::jumpStep(0.25f, 0.1f, 2), 0.25f + 0.05f * 1.5f);
    EXPECT_FLOAT_EQ(SkillsGun::throwStep(0, 0.1f, 1), 0.1f);
    EXPECT_FLOAT_EQ(SkillsGun::throwStep(0.5f, 0.1f, 1), 0.5f + 0.1f * 1.25f);  // p^2 + 1 up to 0.5
    EXPECT_FLOAT_EQ(SkillsGun::throwStep(0.75f, 0.1f, 1), 0.75f + 0.1f * 1.5f);  // sqrt(p - 0.5) + 1
    // With an extra of 0.5 the scale climbs evenly from 1 to 1.5 at half-way and falls back the
    // same way, so 0.25 and 0.75 both give 1.25.
    const std::pair<float, float> swell[] = {{0, 1}, {0.25f, 1.25f}, {0.49f, 1.49f}, {0.5f, 1.5f}, {0.75f, 1.25f}, {1, 1}};
    for (auto [p, f] : swell) EXPECT_NEAR(SkillsGun::throwSwell(p, 0.5f), f, 1e-5f) << p;
    // The bulge reaches its full height at the middle of the path.
    EXPECT_FLOAT_EQ(SkillsGun::jumpBulge(0.5f, 2), 2);
    EXPECT_FLOAT_EQ(SkillsGun::jumpBulge(1.2f, 2), 0);  // never negative past the end
}

TEST(SkillsGun, FlightsArriveCallBackOnceAndDestroyTheirTarget) {
    for (int kind = 0; kind < 3; ++kind) {  // 0 jump, 1 jump kept (isDontDestroy), 2 throw
        SCOPED_TRACE(kind);
        // The landing times below are compared with fixed clock values, so each kind gets an
        // engine of its own.
        Engine engine;
        GameObject* g = GameObject::create("Projectile");
        g->transform().localScale = {2, 2, 1};
        auto* flight = g->addComponent<SkillsGun>();
        int arrivals = 0;
        Vector3 seenAt;
        Weak<GameObject> watched(g);
        auto e = [&] {
            ++arrivals;
            // Reads the position through the weak handle, so the target must still exist, already
            // at its end point, when the callback runs.
            seenAt = watched->transform().position();
        };
        float biggest = 0;
        if (kind == 2)
            flight->Throw(g, {3, 4, 0}, 0.5f, 1, e);
        else
            flight->Jump(g, {3, 4, 0}, 1.5f, 1, 1, e, 0.2f, kind == 1);
        double landedAt = -1;
        // 150 frames run well past the landing, so a second callback would show up in the count.
        for (int f = 0; f < 150; ++f) {
            engine.runFrames(1);
            if (watched) biggest = std::max(biggest, watched->transform().localScale.x);
            if (arrivals && landedAt < 0) landedAt = Time::time;
        }
        EXPECT_EQ(arrivals, 1);
        EXPECT_NEAR(seenAt.x, 3, 1e-5f);
        EXPECT_NEAR(seenAt.y, 4, 1e-5f);
        EXPECT_EQ(static_cast<bool>(watched), kind == 1);
        if (kind == 2) {
            EXPECT_NEAR(biggest, 3, 0.1f);  // swells to 1.5 times half-way
            EXPECT_LT(landedAt, 1.0);        // the law runs faster than 1 per second
        } else {
            EXPECT_GT(landedAt, 0.2 + 0.5);  // after the delay, speeding up as it goes
            EXPECT_LT(landedAt, 0.2 + 1.0);
        }
        if (kind == 1) {
            // The component lives on the projectile, so its pointer may be used just in the case
            // where the object was kept.
            EXPECT_FALSE(flight->isStartJump);
        }
    }
}

TEST(SkillsGun, AFailingArrivalIsLoggedAndAVanishedTargetEndsQuietly) {
    Engine engine;
    LogCapture log;
    GameObject* g = GameObject::create("Rocket");
    g->addComponent<SkillsGun>()->Jump(g, {0, 5, 0}, 1, 0.5f, 0, [] { throw std::runtime_error("no brick"); }, 0, false);
    // The flight lasts at most half a second, so the exception is thrown inside this call. It must
    // end up in the log and not escape from runFrames.
    engine.runFrames(60);
    EXPECT_TRUE(log.contains("no brick"));

    GameObject* h = GameObject::create("Bomb");
    int arrivals = 0;
    h->addComponent<SkillsGun>()->Throw(h, {0, 5, 0}, 0.5f, 1, [&] { ++arrivals; });
    engine.runFrames(10);
    // Ten frames are about a sixth of a second, so the bomb is destroyed in mid-flight. The 90
    // frames after that cover the rest of its time, and the callback must stay silent.
    GameObject::destroy(h);
    engine.runFrames(90);
    EXPECT_EQ(arrivals, 0);
}
