#pragma once
#include <cstdint>
#include <string>

#include "foundation/StaticVar.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

class AnimationPlayer;
class Rigidbody2D;

/// The paddle of the pingpong mode: the gun holder follows the finger along the bottom (0.4 of
/// the way each frame, within x -3.5..3.5) and launches every ball of the pool straight up on the
/// S key or the launch button. One live instance; a second one destroys its own object.
///
/// Scene wiring (ModeBoard::buildPaddle documents it):
///   ballList   the pool of inactive balls
///   posBullet  the paddle, with its kinematic body; child 0 the gun: its child 0 the skin holder
///              (one child per gun skin named by IDGun), its child 2 / child 1 the launch point
class JoysticksPingPong : public Behaviour {
public:
    static inline JoysticksPingPong* instance = nullptr;
    static constexpr float paddleReach = 3.5f;
    static constexpr float follow = 0.4f;
    static constexpr float launchDelay = 0.2f;

    GameObject* ballList = nullptr;
    GameObject* posBullet = nullptr;
    GameObject* bow = nullptr;  ///< not used by the mode
    Vector2 begin;
    Vector2 posShoot;
    bool hold = false;
    bool isShooting = false;  ///< true blocks the paddle and the launch
    float radius = 0.23f;     ///< not used by the mode
    std::uint32_t layerArrow = 0;  ///< not used by the mode
    int countShoot = 0;       ///< not used by the mode
    float force = StaticVar::speedPingpong;
    AnimationPlayer* gunSkeleton = nullptr;
    bool isDown = false;  ///< written by setIsDown, read by nothing
    Rigidbody2D* posBulletBody = nullptr;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void loadGun();
    /// Waits timeDelay, then (unless held back) launches every inactive ball from the launch point
    /// at (0, force).
    Routine shoot(float ballForce, float timeDelay);
    /// The launch control of the HUD: as the S key.
    void launch();
    void setIsShooting(bool b) { isShooting = b; }
    void setIsDown(bool b) { isDown = b; }
    void setAnim(const std::string& nameAnimation, AnimationPlayer* animation, bool loop);

    /// Where the paddle goes in one frame from x `current` towards a touch at x `touch`.
    static float nextPaddleX(float current, float touch);
    Vector2 launchPoint() const;
    /// Balls waiting in the pool.
    int ballsReady() const;

private:
    GameObject* gun() const;
    GameObject* launchObject() const;
};
