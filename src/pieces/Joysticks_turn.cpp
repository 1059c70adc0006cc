// Joysticks: the volley and the close of the turn.
#include <exception>

#include "board/GameplayController.h"
#include "pieces/Ball.h"
#include "pieces/Block.h"
#include "pieces/Joysticks.h"
#include "pieces/PieceAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Text.h"
#include "platform/tween/Tween.h"
#include "presentation/UIController.h"

namespace {
void sound(int i) {
    if (auto* ui = UIController::instance) ui->onSound(i);
}

// These two act on the rows after the bricks have stepped down, so their roll waits for
// checkBrickPlastic; the other guns roll at the start of shoot.
bool endOfTurnGun(IDGun g) { return g == IDGun::GUN_PUSH || g == IDGun::GUN_BUFF; }
}  // namespace

bool Joysticks::rollSkill() const {
    // A result of 0 is a hit: with rateSkillGun 30 the weights are 30 and 70. A gun without a
    // skill is not rolled at all.
    return skillGun && StaticVar::randomNumber({rateSkillGun, 100 - rateSkillGun}, 100) == 0;
}

void Joysticks::runSkill() {
    // An exception must not leave this method: it would break off shoot before its balls are
    // counted, or checkBrickPlastic before isShooting is cleared, and the turn would not end.
    try {
        skillGun();
    } catch (const std::exception& e) {
        Log::error(std::string("gun skill failed: ") + e.what());
    } catch (...) {
        Log::error("gun skill failed");
    }
}

Routine Joysticks::delayRunFunc(float timeDelay, std::function<void()> e) {
    co_await seconds(timeDelay);
    if (e) e();
}

Routine Joysticks::shoot(float shotForce, Vector2 direction, float timeDelay) {
    auto* gc = GameplayController::instance;
    if (gc) {
        gc->volleyStarted();
        gc->hooks.setTutorial(6);
    }
    const int balls = ballList ? ballList->childCount() : 0;
    iEnumeratorDoneShoot.stop();
    // The allowance is the firing time plus 5 s: 20 balls at 0.1 s apart give 7 s. If the volley
    // is still out then, doneShoot speeds it up.
    iEnumeratorDoneShoot = startRoutine(doneShoot(timeDelay * static_cast<float>(balls) + 5.f));
    if (!endOfTurnGun(IDGun) && rollSkill()) runSkill();
    isFirstBallDown = false;
    // Set before the first launch, because downCountShoot ignores reports while the count is 0.
    countShoot = balls;
    // The routine sleeps between shots and a ball may be destroyed meanwhile, so it keeps weak
    // references. Balls added to the holder later are not part of this volley.
    std::vector<Weak<GameObject>> snapshot;
    if (ballList)
        for (GameObject* b : ballList->childList()) snapshot.emplace_back(b);
    co_await seconds(0.25);
    const Vector2 velocity = direction.normalized() * shotForce;
    // Balls leave grouped by type, from IDBalls 16 down to 0, and within a type in the order of
    // the holder.
    for (int t = 16; t >= 0; --t) {
        for (const Weak<GameObject>& weakBall : snapshot) {
            GameObject* b = weakBall.get();
            // Skips instead of returning, so that after a game over the bow and the idle animation
            // below are still reset.
            if (!b || (GameplayController::instance && GameplayController::instance->isGameOver)) continue;
            Ball* ball = b->getComponent<Ball>();
            if (!ball || static_cast<int>(ball->IDBalls) != t) continue;
            setAnim("attack2", gunSkeleton, false);
            // A ball handed out during the last volley may still wait for its flight to the gun to
            // switch its collider back on, and a later move (the landing) replaces that flight
            // without its completion: it leaves the gun able to hit and land, or it would fly out
            // of the board and keep the volley open for ever.
            Tweens::stopAll(b);
            if (ball->circleCollider2D) ball->circleCollider2D->setEnabled(true);
            b->transform().setPosition(Vector3(gunPosition()));
            if (ball->body) ball->body->setVelocity(velocity);
            sound(SOUND_ARROW_HIT);
            // The pause follows an actual launch, so types with no ball cost no time.
            co_await seconds(timeDelay);
        }
    }
    if (bow) bow->transform().localEulerAngles = {0, 0, 0};
    setAnim("idle", gunSkeleton, true);
    if (gc && gc->ballCountGameobject && ballList) gc->ballCountGameobject->text = std::to_string(ballList->childCount());
}

Routine Joysticks::doneShoot(float delay) {
    shootCoroutine = RoutineHandle{};
    co_await seconds(delay);
    if (isShooting) increaseSpeed();
}

void Joysticks::increaseSpeed() {
    auto* gc = GameplayController::instance;
    // The timer and the player's button may both ask within one volley; the balls speed up once.
    if (gc && gc->isX2Speed) return;
    if (ballList)
        for (GameObject* b : ballList->childList()) {
            Ball* ball = b->getComponent<Ball>();
            if (!ball || !ball->body) continue;
            const Vector2 v = ball->body->velocity();
            // The threshold leaves resting balls alone, such as those still waiting at the gun.
            if (v.magnitude() > 0.5f) ball->body->setVelocity(v * StaticVar::speedUp);
        }
    if (gc) gc->isX2Speed = true;
}

void Joysticks::downCountShoot() {
    if (countShoot <= 0) return;  // a stray report after the volley closed must not reopen it
    countShoot -= 1;
    if (countShoot > 0) return;
    if (posBullet) {
        TweenParams p;
        p.time = 0.7f;
        // The slide takes 0.7 s and so ends within the 1.0 s wait below, before the balls gather.
        Tweens::moveTo(posBullet, Vector3{posShoot.x, posShoot.y, 0}, p);
    }
    iEnumeratorDoneShoot.stop();
    if (isScaleGun) {
        isScaleGun = false;
        // Stopped before the scale is reset, or a growth still running would overwrite it.
        Tweens::stop(scaleGunTween);
        if (bow && bow->child(0)) bow->child(0)->transform().localScale = {1, 1, 1};
    }
    invoke([this] { delayResetBall(); }, 1.0f);
}

void Joysticks::delayResetBall() {
    // The board steps its bricks down (or counts the freeze down) and counts the shadow state down.
    if (auto* gc = GameplayController::instance) gc->volleyReturned();
    if (ballList)
        for (GameObject* g : ballList->childList()) {
            if (Ball* ball = g->getComponent<Ball>()) ball->resetDamage();
            TweenParams p;
            p.time = 0.5f;
            Tweens::moveTo(g, Vector3{posShoot.x, posShoot.y, 0}, p);
        }
    sound(SOUND_BALL_DOWN);
    // The balls need 0.5 s to gather, so they are in place before the turn is handed back.
    invoke([this] { checkBrickPlastic(); }, 0.75f);
}

void Joysticks::checkBrickPlastic() {
    // Rolled before the split, so an electric brick takes its cell first and no plastic half is
    // put there.
    if (endOfTurnGun(IDGun) && rollSkill()) runSkill();
    splitPlasticBricks();
    isShooting = false;
    if (auto* gc = GameplayController::instance; gc && gc->lateEventDelay) {
        // Moved out and cleared before the call, so it runs once and may set a new lateEventDelay
        // without having it wiped afterwards.
        auto late = std::move(gc->lateEventDelay);
        gc->lateEventDelay = nullptr;
        late();
    }
}

void Joysticks::splitPlasticBricks() {
    auto* gc = GameplayController::instance;
    if (!gc) return;
    auto& grid = gc->mapBlockGameObject;
    const int rows = static_cast<int>(grid.size());
    // Collected first and split afterwards: a half placed during the scan could be met again
    // further on and split a second time in the same turn.
    std::vector<Weak<Component>> plastic;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < static_cast<int>(grid[static_cast<std::size_t>(r)].size()); ++c) {
            const BlockData& cell = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            Block* b = cell.block.get();
            if (cell.type == IDBricks::NONE || !b || b->IdBrick != IDBricks::BRICK_PLASTIC || b->value <= 1) continue;
            if (b->transform().position().y >= 6.f) continue;
            plastic.emplace_back(b);
        }
    auto emptyInView = [&](int r, int c) {
        if (r < 0 || r >= rows || c < 0 || c > StaticVar::lastColumn) return false;
        const BlockData& cell = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        // A type, a live block or a leftover number is each enough to make the cell taken.
        if (cell.type != IDBricks::NONE || cell.block || cell.value != 0) return false;
        // Rows are 1.2 apart and row turnPlay - 1 lies exactly at startPosY; the new half must
        // land within the visible heights.
        const float wy = static_cast<float>(r - gc->turnPlay) * 1.2f + 1.2f + StaticVar::startPosY;
        return wy > -4.f && wy < 7.f;
    };
    for (const Weak<Component>& w : plastic) {
        auto* b = static_cast<Block*>(w.get());
        if (!b || b->value < 2) continue;
        // Integer division: 8 becomes 4 and 4, while 7 becomes 3 and 3 and one point is dropped.
        const int x = b->x, r = b->y, h = b->value / 2;
        int tr = -1, tc = -1;
        // The first free neighbour wins, in the order right, left, the row above, the row below.
        if (x <= 5 && emptyInView(r, x + 1)) tr = r, tc = x + 1;
        else if (x >= 1 && emptyInView(r, x - 1)) tr = r, tc = x - 1;
        else if (r < rows - 1 && emptyInView(r + 1, x)) tr = r + 1, tc = x;
        else if (r > 0 && emptyInView(r - 1, x)) tr = r - 1, tc = x;
        // With no free neighbour the brick keeps its whole number.
        if (tr < 0) continue;
        gc->instantiateBrick(static_cast<int>(IDBricks::BRICK_PLASTIC), h, tr, tc, 1, PosInstantiate(std::array<int, 2>{tc, tr}), -1);
        // The old brick keeps the other half; 0 stands where hitOnArrival passes the damage dealt.
        b->setNumber(h, 0);
    }
}
