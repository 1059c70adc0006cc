#pragma once
#include <functional>

#include "foundation/StaticVar.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"

class BlockBonus;
class Rigidbody2D;

/// What the balls of both side modes share: the damage rule of BALL_NORMAL on the bonus bricks,
/// the contact reactions ("Block" hurts the brick, "Down" puts the ball back in its pool) and the
/// stall drop (a ball that was fast and then stays at or below `stallSpeed` for more than 75
/// physics steps is pulled down to -6.5 in 0.5 s). Each mode adds its own flight rule.
///
/// Structure it expects (ModePieces::ball): a dynamic keep-speed Rigidbody2D and a circle collider
/// on the ball's own object; child 0 the visual.
class ModeBall : public Behaviour {
public:
    using SetDamage = std::function<int(BlockBonus*)>;
    static constexpr int stallSteps = 75;

    Rigidbody2D* body = nullptr;
    int damage = 1;
    int damageDefault = 1;
    ::IDBallsBonus IDBalls = ::IDBallsBonus::BALL_NORMAL;
    int countVelocity = 0;  ///< consecutive slow physics steps
    bool isShooting = false;  ///< true once the ball has moved fast
    SetDamage setDamageFunc;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter2D(const Collision2D& collision) override;

    void initDamageStart();
    /// value <= 0: 0, nothing else. Otherwise the brick's number becomes value - damage (the
    /// damage shown), which is returned.
    int setDamageBallType_1(BlockBonus* block);

protected:
    explicit ModeBall(float stallSpeedLimit) : stallSpeed(stallSpeedLimit) {}
    /// The mode's correction of a fast ball's velocity `v` (speed m); the default keeps it.
    virtual void correctFlight(Vector2 v, float m);

private:
    float stallSpeed;
};
