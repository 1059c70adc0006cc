/*
 * Moves a paddle after the finger and, on launch, sends the whole waiting pool upwards at once. A
 * drag starts with a press off the interface and lasts until release, and each frame closes part
 * of the gap through nextPaddleX. Launching is a separate routine that takes the launch point only
 * after its delay, so the balls leave from wherever the paddle has moved to. isShooting is checked
 * by both paths.
 */
#include "modes/JoysticksPingPong.h"

#include <algorithm>
#include <cmath>

#include "modes/ModeGun.h"
#include "modes/PingpongController.h"
#include "pieces/PieceAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "presentation/UIController.h"

void JoysticksPingPong::awake() {
    if (!claimInstance(instance, this)) return;
}

void JoysticksPingPong::onDestroy() {
    if (instance == this) instance = nullptr;
}

GameObject* JoysticksPingPong::gun() const { return posBullet ? posBullet->child(0) : nullptr; }

// Every link of the child chain may be absent; the result is then null and launchPoint falls back
// to the paddle's own position.
GameObject* JoysticksPingPong::launchObject() const {
    GameObject* holder = gun() ? gun()->child(2) : nullptr;
    return holder ? holder->child(1) : nullptr;
}

Vector2 JoysticksPingPong::launchPoint() const {
    if (GameObject* l = launchObject()) return l->transform().position();
    return posBullet ? Vector2(posBullet->transform().position()) : Vector2{};
}

void JoysticksPingPong::start() {
    isShooting = false;
    force = StaticVar::speedPingpong;
    posShoot = launchPoint();
    posBulletBody = posBullet ? posBullet->getComponent<Rigidbody2D>() : nullptr;
    loadGun();
}

void JoysticksPingPong::loadGun() { gunSkeleton = showSelectedGunSkin(gun() ? gun()->child(0) : nullptr); }

void JoysticksPingPong::setAnim(const std::string& nameAnimation, AnimationPlayer* animation, bool loop) {
    if (PieceAnimation::has(animation, nameAnimation)) PieceAnimation::play(animation, nameAnimation, loop);
}

// The touch is clamped first, so a paddle inside the reach stays inside. From 0 towards a touch at
// 5 the target is 3.5: the first call gives 1.4, the next 1.4 + 0.84 = 2.24.
float JoysticksPingPong::nextPaddleX(float current, float touch) {
    const float target = std::clamp(touch, -paddleReach, paddleReach);
    return current + (target - current) * follow;
}

int JoysticksPingPong::ballsReady() const {
    if (!ballList) return 0;
    int n = 0;
    for (GameObject* b : ballList->childList())
        if (!b->activeSelf()) ++n;
    return n;
}

void JoysticksPingPong::update() {
    auto* input = Engine::current().system<InputSystem>();
    if (!input) return;
    auto* pc = PingpongController::instance;
    // Without a PingpongController only isShooting can block the paddle.
    if (!isShooting && !(pc && pc->isGameOver)) {
        const Vector2 p = input->pointerWorldPosition();
        // A press on a button of the interface is not a drag along the board.
        if (input->pointerDown() && !hold && !input->pointerOverUI()) {
            begin = p;
            hold = true;
        }
        if (input->pointerUp() && hold) hold = false;
        if (hold && posBullet) {
            const Vector3 at = posBullet->transform().position();
            // Only x follows the finger; the height is kept and z is set to 0.
            posBullet->transform().setPosition({nextPaddleX(at.x, p.x), at.y, 0});
        }
    }
    // Outside the paddle's guard, since shoot makes its own isShooting check. The key works only
    // with the debug setting on.
    if (Engine::current().config().debug && input->keyPressed('s')) launch();
}

void JoysticksPingPong::launch() { startRoutine(shoot(StaticVar::speedPingpong, launchDelay)); }

Routine JoysticksPingPong::shoot(float ballForce, float timeDelay) {
    co_await seconds(timeDelay);
    // Checked after the delay, so a hold set in the meantime cancels the launch.
    if (isShooting || !ballList) co_return;
    force = ballForce;
    for (GameObject* ball : ballList->childList()) {
        // Balls in flight are left alone. If two launches overlap, the second finds only balls
        // that became inactive again.
        if (ball->activeSelf()) continue;
        setAnim("attack2", gunSkeleton, false);
        ball->transform().setPosition(Vector3(launchPoint()));
        ball->setActive(true);
        if (auto* body = ball->getComponent<Rigidbody2D>()) body->setVelocity(Vector2{0, 1} * force);
        if (auto* ui = UIController::instance) ui->onSound(SOUND_ARROW_HIT);
    }
}
