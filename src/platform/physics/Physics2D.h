#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/core/Vector.h"
#include "platform/core/Weak.h"

class b2Fixture;
class b2World;
class Collider2D;
class GameObject;
class Rigidbody2D;
struct PhysicsBody;

/// One bit per layer (GameObject::layer 0..31).
using LayerMask = std::uint32_t;

/// The 2D physics world (Box2D, zero gravity, 1 unit = 1 metre), stepped in fixedStep.
///
/// Each step: bodies follow transforms that code or tweens changed (static bodies are placed,
/// kinematic bodies driven by velocity to reach the pose by the end of the step, dynamic bodies
/// teleported; a dynamic body that never turns and holds only circles about its origin is placed
/// at angle 0, which changes nothing for it and spares the step's sines); the world steps;
/// dynamic bodies write their pose back; keepSpeed bodies get their speed back; then the begin-contacts of the step are delivered, once per contact, to the
/// behaviours of both objects: onCollisionEnter2D, or onTriggerEnter2D when either side is a
/// trigger. A receiver whose collider was disabled, or whose object was deactivated or queued
/// for destruction, by an earlier callback of the same step is skipped.
///
/// Whether two colliders meet is decided by the layer collision matrix (all pairs collide,
/// except ballLayer with itself).
class Physics2D : public EngineSystem {
public:
    static constexpr int layerCount = 32;
    static constexpr int defaultLayer = 0;
    /// Layer for balls: balls never collide with balls.
    static constexpr int ballLayer = 8;
    static constexpr LayerMask allLayers = 0xFFFFFFFFu;
    static constexpr LayerMask layerBit(int layer) {
        return layer >= 0 && layer < layerCount ? LayerMask{1} << layer : 0;
    }
    /// The layer a collider is built on: an object's layer outside the matrix counts as the default.
    static constexpr int boundedLayer(int layer) { return layer >= 0 && layer < layerCount ? layer : defaultLayer; }
    /// Largest cast distance honoured; longer casts are cut to it.
    static constexpr float maxCastDistance = 10000.f;

    Physics2D();
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    /// Sets whether colliders on layers a and b meet (both directions). Out-of-range layers are
    /// ignored. Applies to contacts that begin afterwards.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    /// The layers that `layer` collides with.
    LayerMask collisionMask(int layer) const;

    void frameBegin() override;
    void fixedStep(float dt) override;
    /// Wall seconds the steps of this frame took (Box2D and the bodies' sync, not the contacts).
    double stepSecondsThisFrame() const { return frameSeconds; }

    /// Sweeps a circle of `radius` from `origin` along `direction` (any length; normalised) for at
    /// most `distance` units, against colliders whose object's layer is in `mask`; triggers only
    /// with `includeTriggers`. Returns the earliest hit. A collider that already overlaps the
    /// circle at the origin is hit at distance 0 (normal from the collider toward the origin, or
    /// against the direction when the centre is inside). Sees bodies as of the last step.
    /// Must not be called from inside Box2D (no callback of ours runs there).
    std::optional<RaycastHit2D> circleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                           LayerMask mask = allLayers, bool includeTriggers = false) const;

    /// Bodies in the world (rigidbodies and lone colliders).
    int bodyCount() const { return static_cast<int>(bodies.size()); }

    int velocityIterations = 8;
    int positionIterations = 3;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    class ContactRecorder;
    class LayerFilter;

    struct PendingContact {
        Weak<Collider2D> a, b;
        Vector2 point;
        Vector2 normal;  // from a toward b
        bool trigger = false;
    };

    // Lifecycle of components (Physics2D_bodies.cpp).
    void colliderEnabled(Collider2D* c);
    void colliderDisabled(Collider2D* c);
    void colliderChanged(Collider2D* c);
    void rigidbodyEnabled(Rigidbody2D* rb);
    void rigidbodyDisabled(Rigidbody2D* rb);
    void rigidbodyTypeChanged(Rigidbody2D* rb);
    PhysicsBody* createEntry(GameObject* object, Rigidbody2D* rb, Collider2D* owner);
    void destroyEntry(PhysicsBody* e);
    void bind(Collider2D* c, PhysicsBody* e);
    void unbind(Collider2D* c);
    void buildFixtures(Collider2D* c);
    void destroyFixtures(Collider2D* c);
    static Rigidbody2D* nearestRigidbody(GameObject* g);

    // The step (Physics2D.cpp).
    void syncBodies(float dt);
    void writeBack();
    void dispatchContacts();  // Physics2D_contacts.cpp
    void deliverCollision(Collider2D* self, Collider2D* other, Vector2 point, Vector2 normal);
    void deliverTrigger(Collider2D* self, Collider2D* other);
    void collectReceivers(Collider2D* self);

    std::unique_ptr<b2World> world;
    std::unique_ptr<ContactRecorder> recorder;
    std::unique_ptr<LayerFilter> filter;
    std::array<LayerMask, layerCount> matrix{};
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::vector<PendingContact> pending;
    std::vector<PendingContact> dispatching;
    std::vector<Behaviour*> receivers;
    mutable std::vector<b2Fixture*> queryScratch;
    double frameSeconds = 0;
    mutable std::vector<std::pair<float, std::size_t>> castOrder;  // circleCast's candidates by earliest touch
};
