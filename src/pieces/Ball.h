#pragma once
#include <functional>

#include "foundation/StaticVar.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"

class Block;
class CircleCollider2D;
class GameObject;
class Rigidbody2D;

/// One ball of the player's volley. The physics moves and bounces it; this adds the per-step
/// flight corrections and stall drop, the reactions to each contact tag and the damage rule of
/// the ball's type. Joysticks launches, counts back and resets the balls.
///
/// Structure it expects (built by BallTemplates): a dynamic keep-speed Rigidbody2D and a
/// CircleCollider2D on the ball's own object (ball layer); child 0 is the visual, which carries
/// the lightning effect while the ball has one.
class Ball : public Behaviour {
public:
    /// The damage rule of a type: applied to the hit brick, returns the brick's remaining number
    /// for the flat rules and 0 for the clear rules.
    using SetDamage = std::function<int(Block*)>;

    Rigidbody2D* body = nullptr;
    int damage = 1;         ///< per hit for the flat rules; +1 per electric brick passed
    int damageDefault = 1;  ///< the type's base damage
    ::IDBalls IDBalls = ::IDBalls::BALL_NORMAL;  ///< set by the creator before start
    int countVelocity = 0;  ///< consecutive slow physics steps
    int countSpedUpFlight = 0;  ///< physics steps flown since the volley was sped up
    bool isShooting = false;
    GameObject* effectLighting = nullptr;  ///< carried after passing an electric brick (child of child 0)
    CircleCollider2D* circleCollider2D = nullptr;
    float damage9999 = 0.9f;  ///< share of a brick's number the clear rules take
    int maxDamage9999 = 200;  ///< upper bound of one clear hit
    SetDamage setDamageFunc;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter2D(Collider2D* other) override;
    void onCollisionEnter2D(const Collision2D& collision) override;

    /// Sets damage, damageDefault and setDamageFunc from IDBalls. Runs at start.
    void initDamageStart();
    /// Back to the base damage; drops the lightning effect. Called at the end of every volley.
    void resetDamage();
    /// The ball is used up: counted back to Joysticks and removed for good (once).
    void doneDamage();

    int setDamageBallType_1(Block* b) { return flatRule(b); }
    int setDamageBallType_2(Block* b) { return flatRule(b); }
    int setDamageBallType_3(Block* b) { return flatRule(b); }
    int setDamageBallType_4(Block* b) { return lineRule(b, true, 1, "BulletHorizontalEffect3"); }
    int setDamageBallType_5(Block* b) { return lineRule(b, true, 2, "BulletHorizontalEffect5"); }
    int setDamageBallType_6(Block* b) { return lineRule(b, true, 3, "BulletHorizontalEffect7"); }
    int setDamageBallType_7(Block* b) { return lineRule(b, false, 1, "BulletVerticalEffect3"); }
    int setDamageBallType_8(Block* b) { return lineRule(b, false, 2, "BulletVerticalEffect5"); }
    int setDamageBallType_9(Block* b) { return lineRule(b, false, 3, "BulletVerticalEffect7"); }
    int setDamageBallType_10(Block* b);
    int setDamageBallType_11(Block* b);
    int setDamageBallType_12(Block* b) { return burstRule(b, 1, false, "Boom+3x3"); }
    int setDamageBallType_13(Block* b) { return burstRule(b, 2, false, "Boom+5x5"); }
    int setDamageBallType_14(Block* b) { return burstRule(b, 3, false, "Boom+7x7"); }
    int setDamageBallType_15(Block* b) { return burstRule(b, 1, true, "BoomClear3x3"); }
    int setDamageBallType_16(Block* b) { return burstRule(b, 2, true, "BoomClear5x5"); }
    int setDamageBallType_17(Block* b) { return burstRule(b, 3, true, "BoomClear7x7"); }

    /// Area damage around column x, row y with reach `size`. `blockDamage` is the flat damage,
    /// or 9999 for the share rule. Cells failing the board's checkIDBrick are skipped.
    void damageHorizontal(int x, int y, int size, int blockDamage);
    void damageVertical(int x, int y, int size, int blockDamage);
    void damageDiagonalLine(int x, int y, int size, int blockDamage);

    /// The share a clear hit takes from a brick of number `value`: min(maxDamage9999, trunc(damage9999 * value)).
    int shareDamage(int value) const;

private:
    /// Sends the ball straight down onto the floor (0.5 s), where it lands.
    void dropToFloor();
    int flatRule(Block* b);
    int lineRule(Block* b, bool horizontal, int reach, const char* effect);
    int burstRule(Block* b, int reach, bool square, const char* effect);
    void bigHitFeedback(const char* effect, Vector2 at, int sound);
    /// Damages grid cell (row, column) when the board says it is a target.
    void damageCell(int row, int column, int blockDamage, float heightLimit = 7.f);
    void dropLighting();
    bool usedUp = false;
};
