/*
 * Holds a collider's settings and passes changes on to its Box2D fixtures. Offset and trigger
 * changes rebuild the fixtures through Physics2D, while material and density are written into the
 * existing ones. The physics system is looked up in onEnable; without it the setters just store
 * their values.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsBody.h"

void Collider2D::onEnable() {
    live = true;
    physics = Engine::current().system<Physics2D>();
    if (physics) physics->colliderEnabled(this);
}

void Collider2D::onDisable() {
    live = false;
    if (physics) physics->colliderDisabled(this);
}

void Collider2D::shapeChanged() {
    // Without an entry there is no body to build on, so the new value waits in its field.
    if (physics && entry) physics->buildFixtures(this);
}

void Collider2D::setTrigger(bool value) {
    if (trigger == value) return;
    trigger = value;
    shapeChanged();
}

void Collider2D::setMaterial(const PhysicsMaterial2D& value) {
    surface = value;
    for (b2Fixture* f : fixtures) {
        f->SetFriction(value.friction);
        f->SetRestitution(value.restitution);
        f->SetRestitutionThreshold(value.restitutionThreshold);
    }
}

void Collider2D::setDensity(float value) {
    densityValue = value;
    for (b2Fixture* f : fixtures) f->SetDensity(value);
    // SetDensity leaves the body's mass as it was, so it is recomputed here.
    if (entry) entry->body->ResetMassData();
}

void Collider2D::setOffset(Vector2 value) {
    if (centre == value) return;
    centre = value;
    shapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return entry ? entry->rigidbody : nullptr; }

bool Collider2D::compareTag(std::string_view tag) const { return gameObject() && gameObject()->tag == tag; }
