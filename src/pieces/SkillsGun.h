#pragma once
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

class GameObject;

/// The flight of a gun skill's projectile (the rocket and the bomb carry one): it moves its target
/// to a destination along a curve, frame by frame in scaled time, and calls back on arrival. One
/// flight of each kind runs at a time; starting another stops the running one where it is. A flight
/// ends quietly when its target is destroyed meanwhile.
class SkillsGun : public Behaviour {
public:
    using Arrival = std::function<void()>;

    RoutineHandle activeJumpCoroutine;
    bool isStartJump = false;
    RoutineHandle activeThrowCoroutine;
    bool isStartThrow = false;

    float getJumpProgress() const { return jumpProgress; }
    void setJumpProgress(float p) { jumpProgress = p; }
    float getThrowProgress() const { return throwProgress; }
    void setThrowProgress(float p) { throwProgress = p; }

    /// Flies `target` to `destination` in about `time` seconds after `delayTime`, bulging sideways by
    /// up to `maxOffset` (type != 0: along x, away from the side the destination lies on; type 0:
    /// along y) and turned along its path (its picture points up at rotation 0). On arrival: placed
    /// at `destination`, `e` runs (an exception is logged), then the target is destroyed unless
    /// `isDontDestroy`.
    void Jump(GameObject* target, Vector3 destination, float maxOffset, float time, int type, Arrival e,
              float delayTime, bool isDontDestroy);
    /// Flies `target` to `destination` in a straight line in about `time` seconds, swelling to
    /// 1 + `maxOffset` times its scale half-way and shrinking back. On arrival: scale restored,
    /// placed at `destination`, `e` runs (an exception is logged), the target is destroyed.
    void Throw(GameObject* target, Vector3 destination, float maxOffset, float time, Arrival e);

    /// One step of the jump's progress law: p + dt (sqrt(p) + 1) / time.
    static float jumpStep(float p, float dt, float time);
    /// One step of the throw's progress law: p + dt (p^2 + 1) / time up to 0.5, then
    /// p + dt (sqrt(p - 0.5) + 1) / time.
    static float throwStep(float p, float dt, float time);
    /// The throw's scale factor at progress p: 1 + 2 m p below 0.5, then 1 + m - 2 m (p - 0.5).
    static float throwSwell(float p, float maxOffset);
    /// The jump's sideways bulge at progress p: max(sin(p pi) maxOffset, 0).
    static float jumpBulge(float p, float maxOffset);

private:
    Routine jumpRoutine(Weak<GameObject> target, Vector3 destination, float maxOffset, float time, int type, Arrival e,
                        float delayTime, bool isDontDestroy);
    Routine throwRoutine(Weak<GameObject> target, Vector3 destination, float maxOffset, float time, Arrival e);
    float jumpProgress = 0;
    float throwProgress = 0;
};
