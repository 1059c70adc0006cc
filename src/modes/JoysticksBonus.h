#pragma once
#include <cstdint>
#include <string>

#include "foundation/StaticVar.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

class AnimationPlayer;

/// Aiming and the automatic fire of the bonus mode: while the round runs the gun fires one ball
/// of the pool every `StaticVar::timeDelayBonus` seconds along the way it points, and a drag on
/// the board above the gun turns it. One live instance; a second one destroys its own object.
///
/// Scene wiring (ModeBoard::buildBonusGun documents it):
///   ballList   the pool of inactive balls
///   posBullet  child 0 the muzzle; muzzle child 0 the skin holder (one child per gun skin named by
///              IDGun); the fire direction runs from the holder's first child to the muzzle
///   bow        the object turned while aiming (the gun holder itself)
class JoysticksBonus : public Behaviour {
public:
    static inline JoysticksBonus* instance = nullptr;

    GameObject* ballList = nullptr;
    GameObject* posBullet = nullptr;
    GameObject* bow = nullptr;
    Vector2 begin;
    Vector2 posShoot;
    bool hold = false;
    bool isShooting = false;  ///< true while firing and aiming are held back
    float radius = 0.23f;     ///< not used by the mode
    std::uint32_t layerArrow = 0;  ///< not used by the mode
    int countShoot = 0;       ///< not used by the mode
    float force = StaticVar::speedBonus;
    AnimationPlayer* gunSkeleton = nullptr;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void setIsShooting(bool b) { isShooting = b; }
    void loadGun();
    void setAnim(const std::string& nameAnimation, AnimationPlayer* animation, bool loop);
    /// The fire routine: one ball per `timeDelay` while not held back, until the round is over.
    Routine shoot(float ballForce, float timeDelay);

    /// The muzzle's world position (the aim's reference point).
    Vector2 muzzlePosition() const;
    /// The unit direction the next ball leaves along.
    Vector2 fireDirection() const;
    /// The bow angle (degrees about z, 0 = up) that points from `pivot` at a touch at `point`;
    /// false when the touch is not more than 1 above the muzzle (the bow then stays).
    static bool aimAngle(Vector2 point, Vector2 pivot, Vector2 muzzle, float& angle);

private:
    GameObject* muzzle() const;
    GameObject* skinHolder() const;
    void fireOne();
};
