/*
 * Keeps a body's settings in the component and mirrors them to the Box2D body while one exists.
 * Setters store the value first, so Physics2D can apply it when it creates the body on enable.
 * Velocity getters read the live body and fall back to the stored values. Angles are degrees here
 * and radians in Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <numbers>

#include "platform/core/Engine.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsBody.h"

namespace {
constexpr float degToRad = std::numbers::pi_v<float> / 180.f;
}  // namespace

b2Body* Rigidbody2D::body() const { return entry ? entry->body : nullptr; }

void Rigidbody2D::onEnable() {
    physics = Engine::current().system<Physics2D>();
    if (physics) physics->rigidbodyEnabled(this);
}

void Rigidbody2D::onDisable() {
    if (physics) physics->rigidbodyDisabled(this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D value) {
    if (type == value) return;
    // The live motion is saved before the type changes, so a switch to kinematic can continue with
    // it. A kinematic body is left out because its live velocity may be a drive toward its
    // transform, while the setters already keep the stored one current.
    if (b2Body* b = body(); b && type != RigidbodyType2D::KINEMATIC) {
        b2Vec2 v = b->GetLinearVelocity();
        storedVelocity = {v.x, v.y};
        storedAngular = b->GetAngularVelocity() / degToRad;
    }
    // Assigned before the call below, which reads the new type from this component.
    type = value;
    if (physics) physics->rigidbodyTypeChanged(this);
}

Vector2 Rigidbody2D::velocity() const {
    if (b2Body* b = body()) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    return storedVelocity;
}

void Rigidbody2D::setVelocity(Vector2 value) {
    storedVelocity = value;
    // A kinematic body following its transform keeps that drive for this step.
    if (b2Body* b = body(); b && !entry->driven) b->SetLinearVelocity({value.x, value.y});
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* b = body()) return b->GetAngularVelocity() / degToRad;
    return storedAngular;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    storedAngular = degreesPerSecond;
    if (b2Body* b = body(); b && !entry->driven) b->SetAngularVelocity(degreesPerSecond * degToRad);
}

void Rigidbody2D::setFixedRotation(bool value) {
    fixedRotationValue = value;
    if (b2Body* b = body()) {
        b->SetFixedRotation(value);
        // Allowing rotation makes the angle matter again, so one that was left out is restored.
        // The check reads fixedRotationValue, which is already updated.
        entry->restoreAngleIfNeeded();
    }
}

void Rigidbody2D::setBullet(bool value) {
    bullet = value;
    if (b2Body* b = body()) b->SetBullet(value);
}

void Rigidbody2D::setGravityScale(float value) {
    gravity = value;
    if (b2Body* b = body()) b->SetGravityScale(value);
}

void Rigidbody2D::setLinearDamping(float value) {
    linearDampingValue = value;
    if (b2Body* b = body()) b->SetLinearDamping(value);
}

void Rigidbody2D::setAngularDamping(float value) {
    angularDampingValue = value;
    if (b2Body* b = body()) b->SetAngularDamping(value);
}

void Rigidbody2D::setSleepingAllowed(bool value) {
    sleepAllowed = value;
    if (b2Body* b = body()) b->SetSleepingAllowed(value);
}

float Rigidbody2D::mass() const {
    b2Body* b = body();
    return b ? b->GetMass() : 0.f;
}
