/*
 * Drives a pooled ball through flight, contact and return. Each physics step sorts the ball into
 * fast or stalled by its speed; a brick contact runs the rule held in setDamageFunc, and a floor
 * contact resets the flight state and deactivates the ball for reuse.
 */
#include "modes/ModeBall.h"

#include <cmath>
#include <numbers>

#include "modes/BlockBonus.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"
#include "presentation/UIController.h"

namespace {
constexpr float radToDeg = 180.f / std::numbers::pi_v<float>;
}  // namespace

void ModeBall::awake() { body = gameObject()->getComponent<Rigidbody2D>(); }

void ModeBall::start() { initDamageStart(); }

void ModeBall::initDamageStart() {
    damage = damageDefault = 1;
    setDamageFunc = [this](BlockBonus* b) { return setDamageBallType_1(b); };
}

// A brick at 10 hit with damage 1 goes to 9, and 9 is returned.
int ModeBall::setDamageBallType_1(BlockBonus* block) {
    if (!block || block->value <= 0) return 0;
    const int r = block->value - damage;
    block->setNumber(r, damage);
    return r;
}

void ModeBall::correctFlight(Vector2, float) {}

void ModeBall::fixedUpdate() {
    if (!body) return;
    const Vector2 v = body->velocity();
    const float m = v.magnitude();
    if (m > stallSpeed) {
        const float a = std::atan2(v.y, v.x) * radToDeg;
        transform().localEulerAngles = {0, 0, v.x < 0 ? a - 90.f : a};
        correctFlight(v, m);
        countVelocity = 0;
        isShooting = true;
        return;
    }
    transform().localEulerAngles = {0, 0, 0};
    ++countVelocity;
    // Balls that have not yet flown fast are exempt through isShooting. The 76th slow step in a
    // row starts the drop, and zeroing the count keeps the following steps from starting another
    // tween each.
    if (countVelocity > stallSteps && isShooting) {
        countVelocity = 0;
        const Vector3 p = transform().position();
        TweenParams tp;
        tp.time = 0.5f;
        Tweens::moveTo(gameObject(), {p.x, -6.5f, p.z}, tp);
    }
}

void ModeBall::onCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
    // A ball already put back in the pool must not react to a further contact.
    if (!other || !gameObject()->activeSelf()) return;
    if (other->tag == "Block") {
        if (auto* ui = UIController::instance) {
            ui->setEffect("HitBall", collision.point);
            ui->onSound(SOUND_HIT_BALL);
        }
        if (auto* brick = other->getComponentInParent<BlockBonus>(); brick && setDamageFunc) setDamageFunc(brick);
    } else if (other->tag == "Down") {
        if (body) body->setVelocity({0, 0});
        isShooting = false;
        countVelocity = 0;
        // A stall drop may still be running; it has to end here or it could go on moving the
        // pooled ball.
        Tweens::stopAll(gameObject());
        gameObject()->setActive(false);
    }
}
