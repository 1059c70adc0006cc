/*
 * Puts a rigidbody on the object first and a circle collider second, so that the circle has a
 * dynamic body to ride on.
 */
#include "platform/physics/ArcadeBall.h"

#include "platform/physics/CircleCollider2D.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

Rigidbody2D* ArcadeBall::attach(GameObject& g, float radius) {
    g.layer = Physics2D::ballLayer;
    auto* body = g.addComponent<Rigidbody2D>();
    body->setBodyType(RigidbodyType2D::DYNAMIC);
    body->setGravityScale(0);
    body->setFixedRotation(true);
    body->setSleepingAllowed(false);
    body->setLinearDamping(0);
    body->keepSpeed = true;
    auto* collider = g.addComponent<CircleCollider2D>();
    collider->setRadius(radius);
    // The values are friction, restitution and restitution threshold, in that order.
    collider->setMaterial({0.f, 1.f, 0.f});
    return body;
}
