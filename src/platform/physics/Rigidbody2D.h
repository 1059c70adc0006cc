#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

class b2Body;
class Physics2D;
struct PhysicsBody;

enum class RigidbodyType2D { DYNAMIC, KINEMATIC, STATIC };

/// A Box2D body that carries the colliders on its object and children. Dynamic bodies are
/// simulated and write their pose back to the transform after each step; moving the object by
/// code or a tween teleports them. Kinematic bodies follow their transform by velocity, so
/// contacts stay correct; a kinematic body given a velocity moves by it. Defaults: dynamic,
/// no gravity, no damping. Settings made while the body is absent are kept and applied when it
/// is created (on enable). Without a Physics2D system in the engine the body does nothing.
class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType() const { return type; }
    void setBodyType(RigidbodyType2D value);
    bool isKinematic() const { return type == RigidbodyType2D::KINEMATIC; }
    void setKinematic(bool value) { setBodyType(value ? RigidbodyType2D::KINEMATIC : RigidbodyType2D::DYNAMIC); }

    /// Units per second.
    Vector2 velocity() const;
    void setVelocity(Vector2 value);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    bool fixedRotation() const { return fixedRotationValue; }
    void setFixedRotation(bool value);
    /// Continuous collision against other dynamic bodies too (against static and kinematic
    /// bodies it is always on).
    bool isBullet() const { return bullet; }
    void setBullet(bool value);
    float gravityScale() const { return gravity; }
    void setGravityScale(float value);
    float linearDamping() const { return linearDampingValue; }
    void setLinearDamping(float value);
    float angularDamping() const { return angularDampingValue; }
    void setAngularDamping(float value);
    bool sleepingAllowed() const { return sleepAllowed; }
    void setSleepingAllowed(bool value);

    /// After every step a moving dynamic body gets back the speed it had before the step (the
    /// direction is the simulated one). Restitution over several contacts drifts speed; arcade
    /// balls set this. Read each step.
    bool keepSpeed = false;

    /// Mass from the colliders' density and area; 0 without a body.
    float mass() const;
    /// The body exists (component enabled, object active, a Physics2D system present).
    bool isSimulated() const { return entry != nullptr; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics2D;
    b2Body* body() const;
    Physics2D* physics = nullptr;
    PhysicsBody* entry = nullptr;
    RigidbodyType2D type = RigidbodyType2D::DYNAMIC;
    Vector2 storedVelocity;  // used while the body is absent, and by kinematic bodies between drives
    float storedAngular = 0;
    bool fixedRotationValue = false;
    bool bullet = false;
    bool sleepAllowed = true;
    float gravity = 0;
    float linearDampingValue = 0;
    float angularDampingValue = 0;
};
