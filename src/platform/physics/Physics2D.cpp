/*
 * Steps the Box2D world and keeps its bodies and the objects' transforms in agreement. A fixed
 * step runs in a strict order: syncBodies carries transform changes into the bodies, the world
 * steps, writeBack carries the results out, and the buffered contacts are dispatched last, when
 * callbacks can see the new poses. Each PhysicsBody remembers the pose both sides last agreed on,
 * and a transform that differs from it counts as moved by code. The parent data cached during the
 * sync is used again by writeBack.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <numbers>

#include "platform/physics/Collider2D.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
constexpr float degToRad = std::numbers::pi_v<float> / 180.f;
constexpr float radToDeg = 180.f / std::numbers::pi_v<float>;
// Tolerances for "the transform was changed by code": the write-back round trip through a parent
// matrix leaves float noise far below these.
constexpr float positionTolerance = 1e-5f;
constexpr float angleTolerance = 1e-4f;  // degrees
constexpr float scaleTolerance = 1e-5f;
// Larger jumps than this per step are teleports, not motion (Box2D clamps a step's travel at
// b2_maxTranslation and b2_maxRotation).
constexpr float maxDrivenTranslation = 0.75f * b2_maxTranslation;
constexpr float maxDrivenRotation = 60.f;  // degrees
constexpr float movingSpeed = 1e-4f;

Affine2D localMatrix(const Transform& t) {
    // Without rotation the matrix is written down directly, which saves the sine and cosine.
    if (t.localEulerAngles.z == 0)
        return {t.localScale.x, 0, 0, t.localScale.y, t.localPosition.x, t.localPosition.y};
    return Affine2D::trs(t.localPosition, t.localEulerAngles.z, {t.localScale.x, t.localScale.y});
}

struct WorldPose {
    Vector2 position;
    float angle = 0;  // degrees
    Vector2 scale{1, 1};
};

// One walk up the parent chain: the object's world pose and the parent chain's transform.
WorldPose readPose(GameObject& g, PhysicsBody& e) {
    Affine2D parent;
    float parentAngle = 0;
    Vector2 parentScale{1, 1};
    bool identity = true;
    for (GameObject* p = g.parent(); p; p = p->parent()) {
        const Transform& t = p->transform();
        if (t.localPosition.x != 0 || t.localPosition.y != 0 || t.localEulerAngles.z != 0 || t.localScale.x != 1 ||
            t.localScale.y != 1) {
            // The walk goes from the inside out, so each further ancestor is multiplied on the
            // left.
            parent = localMatrix(t) * parent;
            identity = false;
        }
        parentAngle += t.localEulerAngles.z;
        parentScale.x *= t.localScale.x;
        parentScale.y *= t.localScale.y;
    }
    const Transform& t = g.transform();
    e.parentWorld = parent;
    e.parentAngle = parentAngle;
    e.parentIsIdentity = identity;
    WorldPose pose;
    pose.position = identity ? Vector2(t.localPosition) : parent.apply(t.localPosition);
    pose.angle = parentAngle + t.localEulerAngles.z;
    pose.scale = {parentScale.x * t.localScale.x, parentScale.y * t.localScale.y};
    return pose;
}

// Brings an angle into -180 up to but excluding 180. fmod keeps the sign of its input, hence the
// correction: -190 becomes -10, then 350, then 170.
float wrapDegrees(float a) {
    a = std::fmod(a + 180.f, 360.f);
    if (a < 0) a += 360.f;
    return a - 180.f;
}

bool differs(Vector2 a, Vector2 b, float tolerance) {
    return std::fabs(a.x - b.x) > tolerance || std::fabs(a.y - b.y) > tolerance;
}
}  // namespace

/// Buffers begin-contacts: the world is locked inside Box2D's callbacks.
class Physics2D::ContactRecorder : public b2ContactListener {
public:
    explicit ContactRecorder(std::vector<PendingContact>& out) : out(out) {}
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        PendingContact p;
        p.a = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
        p.b = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
        p.trigger = fa->IsSensor() || fb->IsSensor();
        // Box2D computes no manifold for sensors, so a trigger contact keeps the default point and
        // normal.
        if (!p.trigger) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            // A contact between polygons can have two points; the first stands for the contact.
            p.point = {wm.points[0].x, wm.points[0].y};
            p.normal = {wm.normal.x, wm.normal.y};
        }
        out.push_back(std::move(p));
    }

private:
    std::vector<PendingContact>& out;
};

/// Replaces Box2D's 16-bit category filter with the 32-layer matrix.
class Physics2D::LayerFilter : public b2ContactFilter {
public:
    explicit LayerFilter(const std::array<LayerMask, layerCount>& matrix) : matrix(matrix) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        // Each fixture holds its collider's layer (see ColliderBuilder), always within the matrix.
        const int a = fa->GetFilterData().groupIndex, b = fb->GetFilterData().groupIndex;
        // One row is enough because setLayerCollision keeps the matrix symmetric.
        return (matrix[static_cast<std::size_t>(a)] & layerBit(b)) != 0;
    }

private:
    const std::array<LayerMask, layerCount>& matrix;
};

// The recorder and filter keep references to `pending` and `matrix`, so later matrix changes reach
// the filter without installing it again. Both members are constructed after them, which works
// because the two constructors only bind the reference.
Physics2D::Physics2D()
    : world(std::make_unique<b2World>(b2Vec2(0, 0))),
      recorder(std::make_unique<ContactRecorder>(pending)),
      filter(std::make_unique<LayerFilter>(matrix)) {
    matrix.fill(allLayers);
    // Must follow the fill, which would set this bit again.
    setLayerCollision(ballLayer, ballLayer, false);
    world->SetContactListener(recorder.get());
    world->SetContactFilter(filter.get());
    world->SetContinuousPhysics(true);
    pending.reserve(256);
    dispatching.reserve(256);
}

Physics2D::~Physics2D() {
    // Components outliving the system (they should not) must not reach into a dead world.
    for (auto& e : bodies) {
        for (Collider2D* c : e->colliders) {
            // These pointers die with the world. With `physics` null, a later onDisable or
            // shapeChanged on the collider does nothing.
            c->fixtures.clear();
            c->entry = nullptr;
            c->physics = nullptr;
        }
        if (e->rigidbody) {
            e->rigidbody->entry = nullptr;
            e->rigidbody->physics = nullptr;
        }
    }
    bodies.clear();
    // Members are destroyed in reverse order, so without this reset the filter and recorder would
    // go before the world that points to them.
    world.reset();
}

void Physics2D::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= layerCount || b < 0 || b >= layerCount) return;
    auto& ma = matrix[static_cast<std::size_t>(a)];
    auto& mb = matrix[static_cast<std::size_t>(b)];
    if (collide) {
        ma |= layerBit(b);
        mb |= layerBit(a);
    } else {
        ma &= ~layerBit(b);
        mb &= ~layerBit(a);
    }
}

bool Physics2D::layersCollide(int a, int b) const { return (collisionMask(a) & layerBit(b)) != 0; }

// A layer outside the matrix collides with nothing.
LayerMask Physics2D::collisionMask(int layer) const {
    return layer >= 0 && layer < layerCount ? matrix[static_cast<std::size_t>(layer)] : 0;
}

void Physics2D::frameBegin() { frameSeconds = 0; }

void Physics2D::fixedStep(float dt) {
    // Turns away zero, negative and NaN steps; syncBodies divides by dt.
    if (!(dt > 0)) return;
    const auto start = std::chrono::steady_clock::now();
    syncBodies(dt);
    world->Step(dt, velocityIterations, positionIterations);
    writeBack();
    // Adds up, since a frame may run several steps; frameBegin sets it back to zero.
    frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    dispatchContacts();
}

void Physics2D::syncBodies(float dt) {
    for (auto& owned : bodies) {
        PhysicsBody& e = *owned;
        b2Body* body = e.body;
        WorldPose pose = readPose(*e.object, e);

        // A Box2D body has no scale, so a new scale means new fixtures.
        if (differs(pose.scale, e.syncedScale, scaleTolerance)) {
            e.syncedScale = pose.scale;
            for (Collider2D* c : e.colliders) buildFixtures(c);
        }
        for (Collider2D* c : e.colliders) {
            if (c->builtLayer != boundedLayer(c->gameObject()->layer)) {
                // The bounded value matters: ShouldCollide uses it as an array index without
                // checking.
                c->builtLayer = boundedLayer(c->gameObject()->layer);
                for (b2Fixture* f : c->fixtures) {
                    b2Filter data = f->GetFilterData();
                    data.groupIndex = static_cast<int16_t>(c->builtLayer);
                    f->SetFilterData(data);  // and refilters the fixture's contacts
                }
            }
            if (!c->onBodyObject) colliderChanged(c);  // a child collider may move relative to the body
        }

        bool moved = differs(pose.position, e.syncedPosition, positionTolerance) ||
                     std::fabs(pose.angle - e.syncedAngle) > angleTolerance;
        b2BodyType type = body->GetType();
        if (type == b2_kinematicBody) {
            Rigidbody2D* rb = e.rigidbody;
            if (moved) {
                // Measured from the body itself, so an error left by the last step is made up in
                // this one.
                b2Vec2 delta = b2Vec2(pose.position.x, pose.position.y) - body->GetPosition();
                // Takes the short way round: a body at 350 degrees and a pose at 10 give a turn of
                // 20, not -340.
                float turn = wrapDegrees(pose.angle - body->GetAngle() * radToDeg);
                if (delta.Length() > maxDrivenTranslation || std::fabs(turn) > maxDrivenRotation) {
                    body->SetTransform({pose.position.x, pose.position.y}, pose.angle * degToRad);
                    body->SetLinearVelocity({rb->storedVelocity.x, rb->storedVelocity.y});
                    body->SetAngularVelocity(rb->storedAngular * degToRad);
                    e.driven = false;
                } else {
                    // This velocity covers the gap in exactly one step: 0.1 units at dt 0.02 gives
                    // 5 units/s. Unlike a teleport, it lets contacts feel the motion.
                    body->SetLinearVelocity((1.f / dt) * delta);
                    body->SetAngularVelocity(turn * degToRad / dt);
                    e.driven = true;
                }
                e.syncedPosition = pose.position;
                e.syncedAngle = pose.angle;
            } else if (e.driven) {
                // The transform has stopped changing. Left alone, the velocity of the last drive
                // would carry the body past its pose.
                body->SetLinearVelocity({rb->storedVelocity.x, rb->storedVelocity.y});
                body->SetAngularVelocity(rb->storedAngular * degToRad);
                e.driven = false;
            }
            continue;
        }
        if (moved) {
            // A ball turned along its flight would make every step compute its sin and cos.
            e.angleLeftOut = e.angleIsInert();
            body->SetTransform({pose.position.x, pose.position.y}, e.angleLeftOut ? 0.f : pose.angle * degToRad);
            e.syncedPosition = pose.position;
            e.syncedAngle = pose.angle;
        }
        // Taken before the step, because contacts resolved in it can change the speed; writeBack
        // restores it.
        if (type == b2_dynamicBody && e.rigidbody->keepSpeed) e.speedBefore = body->GetLinearVelocity().Length();
    }
}

void Physics2D::writeBack() {
    for (auto& owned : bodies) {
        PhysicsBody& e = *owned;
        b2Body* body = e.body;
        b2BodyType type = body->GetType();
        // Driven bodies are skipped because their transform is the source of the motion and
        // already holds the target pose.
        if (type == b2_staticBody || e.driven || !body->IsAwake()) continue;
        if (type == b2_dynamicBody && e.rigidbody->keepSpeed && e.speedBefore > movingSpeed) {
            b2Vec2 v = body->GetLinearVelocity();
            float speed = v.Length();
            // Keeps the new direction and restores the length: 10 before and 8 after gives a
            // factor of 1.25. A body brought almost to rest has no usable direction and is left as
            // it is.
            if (speed > movingSpeed) body->SetLinearVelocity((e.speedBefore / speed) * v);
        }
        const b2Vec2& p = body->GetPosition();
        Vector2 position{p.x, p.y};
        bool turns = !e.rigidbody->fixedRotationValue;
        // A body that cannot turn may have been placed at angle 0 by syncBodies, so its own angle
        // must not reach the transform.
        float angle = turns ? body->GetAngle() * radToDeg : e.syncedAngle;
        if (position == e.syncedPosition && angle == e.syncedAngle) continue;
        Transform& t = e.object->transform();
        // The matrix from this step's sync still holds, since contacts are only buffered while the
        // world steps.
        Vector2 local = e.parentIsIdentity ? position : e.parentWorld.inverse().apply(position);
        t.localPosition.x = local.x;
        t.localPosition.y = local.y;
        if (turns) t.localEulerAngles.z = angle - e.parentAngle;
        // Recorded so that the next syncBodies does not mistake this write for a move made by
        // code.
        e.syncedPosition = position;
        e.syncedAngle = angle;
    }
}
