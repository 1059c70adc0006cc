/*
 * Runs two independent activities over one gun: a routine that releases a pooled ball after each
 * delay, and a per-frame drag that turns the bow. They meet in the scene objects, because each
 * shot reads its position and direction from the muzzle as it stands at that moment. The shared
 * isShooting flag holds both back, and start() leaves it set, so firing and aiming wait for
 * setIsShooting(false). The board's isGameOver ends both.
 */
#include "modes/JoysticksBonus.h"

#include <cmath>
#include <numbers>

#include "modes/GameplayControllerBonus.h"
#include "modes/ModeGun.h"
#include "pieces/PieceAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "presentation/UIController.h"

namespace {
constexpr float radToDeg = 180.f / std::numbers::pi_v<float>;
constexpr float aimTop = 7.f;

// Without a board the round counts as still running, so the gun also works alone.
bool roundOver() {
    auto* gc = GameplayControllerBonus::instance;
    return gc && gc->isGameOver;
}
}  // namespace

void JoysticksBonus::awake() {
    if (!claimInstance(instance, this)) return;
}

void JoysticksBonus::onDestroy() {
    if (instance == this) instance = nullptr;
}

void JoysticksBonus::start() {
    isShooting = true;
    force = StaticVar::speedBonus;
    if (posBullet) posShoot = posBullet->transform().position();
    loadGun();
    startRoutine(shoot(force, StaticVar::timeDelayBonus));
}

GameObject* JoysticksBonus::muzzle() const { return posBullet ? posBullet->child(0) : nullptr; }
GameObject* JoysticksBonus::skinHolder() const { return muzzle() ? muzzle()->child(0) : nullptr; }

Vector2 JoysticksBonus::muzzlePosition() const {
    if (GameObject* m = muzzle()) return m->transform().position();
    return posBullet ? Vector2(posBullet->transform().position()) : Vector2{};
}

// Muzzle at (0, 3) and first child at (0, 1) give (0, 2), normalised to (0, 1). Points that nearly
// coincide have no usable direction, so the ball then goes straight up.
Vector2 JoysticksBonus::fireDirection() const {
    GameObject* holder = skinHolder();
    GameObject* first = holder ? holder->child(0) : nullptr;
    if (!first) return {0, 1};
    const Vector2 d = muzzlePosition() - Vector2(first->transform().position());
    return d.sqrMagnitude() > 1e-8f ? d.normalized() : Vector2{0, 1};
}

void JoysticksBonus::loadGun() { gunSkeleton = showSelectedGunSkin(skinHolder()); }

void JoysticksBonus::setAnim(const std::string& nameAnimation, AnimationPlayer* animation, bool loop) {
    if (PieceAnimation::has(animation, nameAnimation)) PieceAnimation::play(animation, nameAnimation, loop);
}

Routine JoysticksBonus::shoot(float ballForce, float timeDelay) {
    for (;;) {
        if (roundOver()) co_return;
        co_await seconds(timeDelay);
        // Tested after the wait, so a hold set during the delay suppresses that ball. The loop
        // keeps turning meanwhile, and fire resumes by itself once the hold is lifted.
        if (!isShooting) {
            force = ballForce;
            fireOne();
        }
    }
}

void JoysticksBonus::fireOne() {
    if (!ballList) return;
    GameObject* ball = nullptr;
    for (GameObject* candidate : ballList->childList())
        if (!candidate->activeSelf()) {
            ball = candidate;
            break;
        }
    // With every ball in flight the turn passes without animation or sound.
    if (!ball) return;
    setAnim("attack2", gunSkeleton, false);
    ball->transform().setPosition(Vector3(muzzlePosition()));
    ball->setActive(true);
    if (auto* body = ball->getComponent<Rigidbody2D>()) body->setVelocity(fireDirection() * force);
    if (auto* ui = UIController::instance) ui->onSound(SOUND_ARROW_HIT);
}

// atan2 measures from the right, so 90 is taken off to make up zero: a point at (3, 3) from a
// pivot at (0, 0) gives 45 - 90 = -45. The angle is written even when the result is false.
bool JoysticksBonus::aimAngle(Vector2 point, Vector2 pivot, Vector2 muzzlePoint, float& angle) {
    const Vector2 d = point - pivot;
    angle = std::fmod(std::atan2(d.y, d.x) * radToDeg - 90.f, 360.f);
    return point.y > muzzlePoint.y + 1.f;
}

void JoysticksBonus::update() {
    if (isShooting || roundOver()) return;
    auto* input = Engine::current().system<InputSystem>();
    if (!input) return;
    const Vector2 p = input->pointerWorldPosition();
    if (input->pointerDown() && !hold && !input->pointerOverUI()) {
        auto* gc = GameplayControllerBonus::instance;
        GameObject* line = gc && gc->posBullet ? gc->posBullet->child(0) : muzzle();
        // Only the press is bound to this band, not the drag that follows. With neither a board
        // line nor a muzzle the floor is -5, so presses count between -4.8 and 7.
        const float floor = line ? line->transform().position().y : -5.f;
        if (p.y < aimTop && p.y > floor + 0.2f) {
            begin = p;
            hold = true;
        }
    }
    if (input->pointerUp() && hold) hold = false;
    if (!hold || !bow) return;
    float angle = 0;
    // Measured from the bow's own pivot: the muzzle swings with the bow, so an angle taken from
    // the muzzle would chase itself and settle short of the finger.
    if (aimAngle(p, bow->transform().position(), muzzlePosition(), angle)) {
        Vector3 e = bow->transform().localEulerAngles;
        bow->transform().localEulerAngles = {e.x, e.y, angle};
    }
}
