// Joysticks: the guns' skills, chosen once per level and rolled by the volley (Joysticks_turn.cpp).
#include <algorithm>

#include "board/GameplayController.h"
#include "foundation/PrefapsList.h"
#include "pieces/Ball.h"
#include "pieces/Block.h"
#include "pieces/Joysticks.h"
#include "pieces/SkillsGun.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/tween/Tween.h"
#include "presentation/UIController.h"

namespace {
// Limits the tries of a random pick that keeps landing on sliding or missing bricks; without it a
// board holding nothing else would loop for ever.
constexpr int maxPicks = 50;
constexpr int rocketCount = 2;
constexpr int rocketMinDamage = 15;
constexpr int electricNumber = 10;
constexpr float damageGunScale = 1.3f;

void sound(int i) {
    if (auto* ui = UIController::instance) ui->onSound(i);
}

/// Sliding bricks leave their cell, so a projectile aimed at the cell would miss them.
bool isSliding(IDBricks t) {
    return t == IDBricks::BRICK_SQUARE_ICE_MOVE || t == IDBricks::BRICK_OCTAGON_ICE_MOVE ||
           t == IDBricks::BRICK_SQUARE_ICE_ROTATE_MOVE || t == IDBricks::BRICK_OCTAGON_ICE_ROTATE_MOVE;
}

// Positions outside the grid and cells without a brick both give null, so callers need a single
// check.
Block* blockAt(GameplayController& gc, int row, int column) {
    if (row < 0 || row >= static_cast<int>(gc.mapBlockGameObject.size()) || column < 0 || column > StaticVar::lastColumn)
        return nullptr;
    return gc.mapBlockGameObject[static_cast<size_t>(row)][static_cast<size_t>(column)].block.get();
}

/// One pick of a list: (a uniform integer from 0 to 999) modulo its size; the list is not empty.
const std::array<int, 2>& pick(const std::vector<std::array<int, 2>>& cells) {
    // A draw of 137 over 10 cells takes index 7. An empty list would mean modulo zero, which is
    // why the skills return before they pick.
    return cells[static_cast<size_t>(Random::range(0, 999)) % cells.size()];
}

/// The nine rows on screen: turnPlay - 9 .. turnPlay - 1, without negative rows and rows the grid
/// does not have.
template <class Fn>
void forVisibleCells(const GameplayController& gc, Fn&& fn) {
    const int rows = static_cast<int>(gc.mapBlockGameObject.size());
    // With turnPlay 12 this visits rows 3 to 11, with turnPlay 4 rows 0 to 3.
    for (int r = std::max(0, gc.turnPlay - 9); r <= gc.turnPlay - 1 && r < rows; ++r)
        for (int c = 0; c <= StaticVar::lastColumn; ++c) fn(r, c);
}

/// What a rocket or bomb does to the brick still standing in its cell on arrival.
void hitOnArrival(int row, int column, const char* effect, bool clears) {
    // Looked up again on arrival rather than captured at launch, since the board may be gone by
    // the end of the flight.
    auto* gc = GameplayController::instance;
    if (!gc) return;
    if (auto* ui = UIController::instance) {
        ui->setEffect(effect, gc->getPosBlockInstantiateTurnplay(column, row, 1));
        ui->onSound(SOUND_BOOM_SMALL);
    }
    // The effect and sound above play even if the cell has emptied during the flight; damage needs
    // a brick with a number above 0.
    Block* b = blockAt(*gc, row, column);
    if (!b || b->value <= 0) return;
    const int n = b->value;
    if (!clears) {
        // A brick of 40 loses 20; one of 20 loses 15, because its half is below the minimum. For a
        // brick of 8 the call is setNumber(-7, 15).
        const int d = std::max(n / 2, rocketMinDamage);
        b->setNumber(n - d, d);
    } else if (b->IdBrick == IDBricks::BRICK_BOSS_2x2 || b->IdBrick == IDBricks::BRICK_BOSS_3x3) {
        // Bosses lose a fixed amount instead of being set to 0, so one with a larger number keeps
        // the rest.
        b->setNumber(n - gc->maxDamage9999, gc->maxDamage9999);
    } else {
        b->setNumber(0, n);
    }
}
}  // namespace

void Joysticks::setSkillGun() {
    // Inside the class the member IDGun hides the enum of the same name, hence the leading :: in
    // the cases. The lambdas hold this, so skillGun must not be called after the object is gone.
    switch (IDGun) {
        case ::IDGun::GUN_HEAL: skillGun = [this] { skillGun_1(); }; break;
        case ::IDGun::GUN_ROCKET: skillGun = [this] { skillGun_2(); }; break;
        case ::IDGun::GUN_PUSH: skillGun = [this] { skillGun_3(); }; break;
        case ::IDGun::GUN_FREEZE: skillGun = [this] { skillGun_4(); }; break;
        case ::IDGun::GUN_BOOM: skillGun = [this] { skillGun_5(); }; break;
        case ::IDGun::GUN_DAMAGE: skillGun = [this] { skillGun_6(); }; break;
        case ::IDGun::GUN_BUFF: skillGun = [this] { skillGun_7(); }; break;
        default: skillGun = nullptr; break;
    }
}

void Joysticks::debugKeys() {
    // With the debug setting on, the keys call a skill directly, without the chance roll and
    // whatever gun is selected.
    if (!Engine::current().config().debug) return;
    auto* input = Engine::current().system<InputSystem>();
    if (!input) return;
    auto run = [this](void (Joysticks::*skill)()) {
        Log::guarded("gun skill", [&] { (this->*skill)(); });
    };
    if (input->keyPressed('7')) run(&Joysticks::skillGun_7);
    if (input->keyPressed('5')) run(&Joysticks::skillGun_5);
    if (input->keyPressed('2')) run(&Joysticks::skillGun_2);
}

std::vector<std::array<int, 2>> Joysticks::visibleBricks() {
    std::vector<std::array<int, 2>> cells;
    auto* gc = GameplayController::instance;
    if (!gc) return cells;
    forVisibleCells(*gc, [&](int r, int c) {
        if (gc->checkIDBrick(r, c)) cells.push_back({r, c});
    });
    return cells;
}

std::vector<std::array<int, 2>> Joysticks::emptyVisibleCells() {
    std::vector<std::array<int, 2>> cells;
    auto* gc = GameplayController::instance;
    if (!gc) return cells;
    forVisibleCells(*gc, [&](int r, int c) {
        // The cell's stored value decides here, not its block pointer, so a cell with a number
        // left in it does not count as empty.
        if (gc->mapBlockGameObject[static_cast<size_t>(r)][static_cast<size_t>(c)].value == 0) cells.push_back({r, c});
    });
    return cells;
}

void Joysticks::skillGun_1() {
    auto* gc = GameplayController::instance;
    if (!gc) return;
    gc->setBlood(2);
    gc->setEffect(11);
    sound(SOUND_HEAL_SKILL);
    // Reached only with a board present, so a heal that had nothing to act on is not counted.
    ++skillsFired;
}

void Joysticks::launchRocket(int row, int column) {
    auto* gc = GameplayController::instance;
    auto* prefabs = PrefapsList::instance;
    if (!gc || !prefabs || !prefabs->rocketGameObject) return;
    const Vector3 from = gc->posBullet ? gc->posBullet->transform().position() : Vector3{};
    GameObject* rocket = instantiate(prefabs->rocketGameObject, from);
    auto* flight = rocket->getComponent<SkillsGun>();
    // Without the flight component the rocket would have nothing here to move it, so the fresh
    // copy is destroyed again.
    if (!flight) {
        Log::error("rocket template has no SkillsGun");
        GameObject::destroy(rocket);
        return;
    }
    // The target point is fixed at launch from the cell's place at that moment.
    const Vector3 to(gc->getPosBlockInstantiateTurnplay(column, row, 1));
    // Drawn one statement at a time: the order of a call's arguments is the compiler's choice, and
    // the draws must come in the same order in every build for a seed to replay.
    const float bulge = Random::rangeFloat(1.5f, 2.5f);
    const float flightTime = Random::rangeFloat(1.f, 1.5f);
    // The callback keeps the cell and not a Block pointer, because the brick may be destroyed
    // while the rocket is in the air.
    flight->Jump(rocket, to, bulge, flightTime, 1,
                 [row, column] { hitOnArrival(row, column, "RocketExplosionEffect", false); }, 0, false);
}

void Joysticks::skillGun_2() {
    const auto cells = visibleBricks();
    if (cells.empty()) return;
    // Needs no null check: visibleBricks returns an empty list without a board, and that case has
    // already left.
    auto* gc = GameplayController::instance;
    int launched = 0;
    // Picks are not taken off the list, so both rockets may aim at the same brick. A sliding brick
    // uses up a try, so fewer than two may fly.
    for (int i = 0; i < maxPicks && launched < rocketCount; ++i) {
        const auto& [r, c] = pick(cells);
        Block* b = blockAt(*gc, r, c);
        if (!b || isSliding(b->IdBrick)) continue;
        launchRocket(r, c);
        ++launched;
    }
    if (launched > 0) ++skillsFired;
}

void Joysticks::skillGun_3() {
    auto* gc = GameplayController::instance;
    if (!gc || !gc->checkNoBlock(6)) return;
    gc->setEffect(12);
    sound(SOUND_PUSH_SKILL);
    ++skillsFired;
    // The move comes 0.75 s after the effect; the board is fetched again inside because it may be
    // gone by then.
    startRoutine(delayRunFunc(0.75f, [] {
        auto* board = GameplayController::instance;
        if (!board) return;
        for (Block* b : board->liveBricks()) b->moveUp(1, 5);
        // Cell heights are worked out from row minus turnPlay, so one less lifts each cell's place
        // by one row, in step with the bricks just moved.
        board->turnPlay -= 1;
    }));
}

void Joysticks::skillGun_4() {
    auto* gc = GameplayController::instance;
    if (!gc || !gc->checkNoBlock(7)) return;
    if (GameObject* overlay = gc->freezeOverlay()) {
        // Switching off and on activates the overlay anew even if it is still showing from an
        // earlier freeze.
        overlay->setActive(false);
        overlay->setActive(true);
    }
    sound(SOUND_FREEZE_SKILL);
    // Added rather than set, so a freeze still pending keeps its turns.
    gc->countFreezeItem += 1;
    ++skillsFired;
}

void Joysticks::throwBomb(int row, int column) {
    auto* gc = GameplayController::instance;
    auto* prefabs = PrefapsList::instance;
    if (!gc || !prefabs || !prefabs->boomGameObject) return;
    const Vector3 from = gc->posBullet ? gc->posBullet->transform().position() : Vector3{};
    GameObject* bomb = instantiate(prefabs->boomGameObject, from);
    auto* flight = bomb->getComponent<SkillsGun>();
    if (!flight) {
        Log::error("bomb template has no SkillsGun");
        GameObject::destroy(bomb);
        return;
    }
    const Vector3 to(gc->getPosBlockInstantiateTurnplay(column, row, 1));
    // The final true makes hitOnArrival break the brick, where a rocket passes false and takes
    // part of its number.
    flight->Throw(bomb, to, 0.5f, Random::rangeFloat(1.2f, 1.5f),
                  [row, column] { hitOnArrival(row, column, "BoomExplosionEffect", true); });
}

void Joysticks::skillGun_5() {
    const auto cells = visibleBricks();
    if (cells.empty()) return;
    auto* gc = GameplayController::instance;
    // The first brick that is not sliding takes the bomb and ends the search. If all tries miss,
    // nothing is thrown or counted.
    for (int i = 0; i < maxPicks; ++i) {
        const auto& [r, c] = pick(cells);
        Block* b = blockAt(*gc, r, c);
        if (!b || isSliding(b->IdBrick)) continue;
        throwBomb(r, c);
        ++skillsFired;
        return;
    }
}

void Joysticks::skillGun_6() {
    // Tells downCountShoot to undo the growth; the tween's id is kept so that it can be stopped
    // before the scale is reset.
    isScaleGun = true;
    if (GameObject* models = bow ? bow->child(0) : nullptr) {
        TweenParams p;
        p.time = 0.5f;
        scaleGunTween = Tweens::scaleTo(models, Vector3{1, 1, 1} * damageGunScale, p);
    }
    // This doubles the current damage, so it relies on resetDamage in delayResetBall to take it
    // back before the next roll. In a volley it runs before the first ball leaves, so the whole
    // volley benefits.
    if (ballList)
        for (GameObject* g : ballList->childList())
            if (Ball* ball = g->getComponent<Ball>()) ball->damage *= 2;
    ++skillsFired;
}

void Joysticks::skillGun_7() {
    auto* gc = GameplayController::instance;
    if (!gc) return;
    const auto cells = emptyVisibleCells();
    if (cells.empty()) return;
    const auto [r, c] = pick(cells);
    // The picked cell is {row, column} but PosInstantiate takes {column, row}, so the pair is
    // turned round. If no brick is made, the skill ends without effect, sound or count.
    if (!gc->instantiateBrick(static_cast<int>(IDBricks::BRICK_ELECTRIC), electricNumber, r, c, 1,
                              PosInstantiate(std::array<int, 2>{c, r}), -1))
        return;
    if (auto* ui = UIController::instance) ui->setEffect("Electric", gc->getPosBlockInstantiateTurnplay(c, r, 1));
    sound(SOUND_LIGHTING);
    ++skillsFired;
}
