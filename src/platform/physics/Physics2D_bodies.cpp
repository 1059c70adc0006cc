// Physics2D: creating and removing bodies and fixtures as components turn on and off.
#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
constexpr float degToRad = std::numbers::pi_v<float> / 180.f;

b2BodyType toBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::DYNAMIC: return b2_dynamicBody;
        case RigidbodyType2D::KINEMATIC: return b2_kinematicBody;
        case RigidbodyType2D::STATIC: return b2_staticBody;
    }
    return b2_staticBody;
}

bool usable(const Collider2D* c) {
    const GameObject* g = c->gameObject();
    return g && g->activeInHierarchy() && !g->isDestroyQueued();
}

// The tolerance is absolute and applies to each entry, so rounding does not count as a change:
// 2.000004 matches 2, 2.00002 does not.
bool sameMatrix(const Affine2D& m, const Affine2D& n) {
    constexpr float eps = 1e-5f;
    return std::fabs(m.a - n.a) < eps && std::fabs(m.b - n.b) < eps && std::fabs(m.c - n.c) < eps &&
           std::fabs(m.d - n.d) < eps && std::fabs(m.tx - n.tx) < eps && std::fabs(m.ty - n.ty) < eps;
}

// Object space of `c` to the body's space: the body has the pose of its object without scale.
Affine2D objectToBody(const Collider2D& c, const PhysicsBody& e) {
    const Transform& ct = c.gameObject()->transform();
    if (c.gameObject() == e.object) {
        // Position and rotation cancel out on the body's own object and only scale remains: with
        // scale (2, 3), local (1, 1) becomes (2, 3).
        Vector3 s = ct.lossyScale();
        return {s.x, 0, 0, s.y, 0, 0};
    }
    const Transform& bt = e.object->transform();
    // Box2D bodies have no scale, so the pose is built with scale 1 and the parents' scaling stays
    // in the result. For an unrotated body at (10, 0) with scale 2, a child at local (1, 0) is at
    // world (12, 0), which is (2, 0) in the body's space.
    Affine2D bodyPose = Affine2D::trs(bt.position(), bt.rotationZ(), {1, 1});
    return bodyPose.inverse() * ct.worldMatrix();
}
}  // namespace

bool PhysicsBody::angleIsInert() const {
    if (!rigidbody || !rigidbody->fixedRotation() || body->GetType() != b2_dynamicBody) return false;
    const b2Fixture* f = body->GetFixtureList();
    // Without this check an empty body would count as inert, since the loop would find no fixture
    // to reject.
    if (!f) return false;
    for (; f; f = f->GetNext()) {
        if (f->GetType() != b2Shape::e_circle) return false;
        const b2Vec2& centre = static_cast<const b2CircleShape*>(f->GetShape())->m_p;
        if (centre.x != 0 || centre.y != 0) return false;
    }
    return true;
}

// Call this after a change of type, fixed rotation or fixtures is in place, because angleIsInert
// reads the current state. The position is kept.
void PhysicsBody::restoreAngleIfNeeded() {
    if (!angleLeftOut || angleIsInert()) return;
    body->SetTransform(body->GetPosition(), syncedAngle * degToRad);
    angleLeftOut = false;
}

// The search starts at g itself. A Rigidbody2D without an entry is passed over, so a collider
// under a disabled one attaches to the next body above it.
Rigidbody2D* Physics2D::nearestRigidbody(GameObject* g) {
    for (; g; g = g->parent())
        if (auto* rb = g->getComponent<Rigidbody2D>(); rb && rb->entry) return rb;
    return nullptr;
}

// A null rb leaves Box2D's default type, static. The synced pose comes from the same reading as
// the body's, so the two agree from the start.
PhysicsBody* Physics2D::createEntry(GameObject* object, Rigidbody2D* rb, Collider2D* owner) {
    const Transform& t = object->transform();
    Vector3 position = t.position();
    float angle = t.rotationZ();

    b2BodyDef def;
    def.position.Set(position.x, position.y);
    def.angle = angle * degToRad;
    def.gravityScale = 0;
    if (rb) {
        def.type = toBox2D(rb->type);
        def.linearVelocity.Set(rb->storedVelocity.x, rb->storedVelocity.y);
        def.angularVelocity = rb->storedAngular * degToRad;
        def.fixedRotation = rb->fixedRotationValue;
        def.bullet = rb->bullet;
        def.allowSleep = rb->sleepAllowed;
        def.gravityScale = rb->gravity;
        def.linearDamping = rb->linearDampingValue;
        def.angularDamping = rb->angularDampingValue;
    }
    auto owned = std::make_unique<PhysicsBody>();
    PhysicsBody* e = owned.get();
    // The record lives on the heap, so this address stays valid when the bodies vector grows or is
    // reordered.
    def.userData.pointer = reinterpret_cast<uintptr_t>(e);
    e->body = world->CreateBody(&def);
    e->object = object;
    e->rigidbody = rb;
    e->ownerCollider = owner;
    e->syncedPosition = position;
    e->syncedAngle = angle;
    Vector3 s = t.lossyScale();
    e->syncedScale = {s.x, s.y};
    e->registryIndex = bodies.size();
    bodies.push_back(std::move(owned));
    return e;
}

// Colliders must be unbound first: DestroyBody frees the fixtures their lists point to. The last
// record then fills the gap, so no other index changes: with five bodies, destroying index 1 moves
// index 4 into slot 1.
void Physics2D::destroyEntry(PhysicsBody* e) {
    world->DestroyBody(e->body);
    // Copied first, because moving the last record into slot i already frees e.
    std::size_t i = e->registryIndex;
    if (i + 1 != bodies.size()) {
        bodies[i] = std::move(bodies.back());
        bodies[i]->registryIndex = i;
    }
    bodies.pop_back();  // deletes e
}

void Physics2D::bind(Collider2D* c, PhysicsBody* e) {
    c->entry = e;
    c->onBodyObject = c->gameObject() == e->object;
    e->colliders.push_back(c);
    buildFixtures(c);
}

void Physics2D::unbind(Collider2D* c) {
    PhysicsBody* e = c->entry;
    if (!e) return;
    destroyFixtures(c);
    std::erase(e->colliders, c);
    c->entry = nullptr;
    // A lone collider takes its static body with it, so e must not be used afterwards. A
    // Rigidbody2D's body has no owner and stays.
    if (e->ownerCollider == c) destroyEntry(e);
}

void Physics2D::destroyFixtures(Collider2D* c) {
    if (!c->entry) return;
    for (b2Fixture* f : c->fixtures) c->entry->body->DestroyFixture(f);
    c->fixtures.clear();
}

void Physics2D::buildFixtures(Collider2D* c) {
    destroyFixtures(c);
    c->builtLayer = boundedLayer(c->gameObject()->layer);
    c->builtMatrix = objectToBody(*c, *c->entry);
    ColliderBuilder builder(c->entry->body, *c, c->builtMatrix, c->fixtures);
    c->addShapes(builder);
    // Runs once the new shapes are attached, since one that is off-centre or not a circle makes
    // the angle matter again.
    c->entry->restoreAngleIfNeeded();
}

void Physics2D::colliderEnabled(Collider2D* c) {
    if (c->entry) return;
    Rigidbody2D* rb = nearestRigidbody(c->gameObject());
    bind(c, rb ? rb->entry : createEntry(c->gameObject(), nullptr, c));
}

void Physics2D::colliderDisabled(Collider2D* c) { unbind(c); }

void Physics2D::colliderChanged(Collider2D* c) {
    if (!c->entry) return;
    if (c->onBodyObject) {
        buildFixtures(c);
        return;
    }
    if (!sameMatrix(objectToBody(*c, *c->entry), c->builtMatrix)) buildFixtures(c);
}

void Physics2D::rigidbodyEnabled(Rigidbody2D* rb) {
    if (rb->entry) return;
    PhysicsBody* e = createEntry(rb->gameObject(), rb, nullptr);
    // Set before the loop, because nearestRigidbody only accepts a Rigidbody2D that has an entry.
    rb->entry = e;
    // Take over the colliders below that had settled on a farther body or on one of their own.
    for (Collider2D* c : rb->gameObject()->getComponentsInChildren<Collider2D>()) {
        if (!c->live || c->entry == e || nearestRigidbody(c->gameObject()) != rb) continue;
        unbind(c);
        bind(c, e);
    }
}

void Physics2D::rigidbodyDisabled(Rigidbody2D* rb) {
    PhysicsBody* e = rb->entry;
    if (!e) return;
    // Keep what the body was doing for when it comes back.
    b2Vec2 v = e->body->GetLinearVelocity();
    // A driven body's velocity only serves to reach its transform's target, so the values stored
    // earlier are kept instead.
    if (!e->driven) {
        rb->storedVelocity = {v.x, v.y};
        rb->storedAngular = e->body->GetAngularVelocity() / degToRad;
    }
    // A copy is needed because unbind erases from e->colliders during the loop.
    std::vector<Collider2D*> orphans = e->colliders;
    for (Collider2D* c : orphans) unbind(c);
    // Cleared before the colliders look for a new body, or nearestRigidbody would return this one
    // again.
    rb->entry = nullptr;
    destroyEntry(e);
    // Colliders that stay on (the Rigidbody2D alone was disabled) fall to the next body up.
    for (Collider2D* c : orphans)
        if (c->live && usable(c)) colliderEnabled(c);
}

void Physics2D::rigidbodyTypeChanged(Rigidbody2D* rb) {
    PhysicsBody* e = rb->entry;
    if (!e) return;
    // The type changes first, because angleIsInert is false for anything but a dynamic body.
    e->body->SetType(toBox2D(rb->type));
    e->restoreAngleIfNeeded();
    e->driven = false;
    if (rb->type == RigidbodyType2D::KINEMATIC) {
        e->body->SetLinearVelocity({rb->storedVelocity.x, rb->storedVelocity.y});
        e->body->SetAngularVelocity(rb->storedAngular * degToRad);
    }
}
