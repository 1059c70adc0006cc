#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"

class b2Fixture;
class ColliderBuilder;
class Physics2D;
class Rigidbody2D;
struct PhysicsBody;

/// Surface properties of a collider. When two fixtures touch, Box2D mixes them: friction is the
/// geometric mean, restitution the larger and the restitution threshold the smaller value.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float restitution = 0;             ///< 1 = perfectly elastic
    float restitutionThreshold = 1.f;  ///< units/s; slower impacts do not bounce. Arcade balls use 0,
                                       ///< or they stick to walls they meet at shallow angles.
};

/// Base of the 2D colliders. The collider's fixtures go on the body of the nearest enabled
/// Rigidbody2D on its object or a parent; without one it is a static body of its own.
/// Collisions are reported to behaviours on the collider's object (and on the Rigidbody2D's object
/// when that is a parent); the tag and layer are the object's. Disabling the component or
/// deactivating the object removes the fixtures. Shapes follow the transform's scale.
/// Without a Physics2D system in the engine a collider does nothing.
class Collider2D : public Component {
public:
    bool isTrigger() const { return trigger; }
    /// A trigger reports onTriggerEnter2D and never pushes anything.
    void setTrigger(bool value);

    const PhysicsMaterial2D& material() const { return surface; }
    /// Applies to contacts that begin afterwards.
    void setMaterial(const PhysicsMaterial2D& value);

    /// Mass per square unit (dynamic bodies get their mass from it).
    float density() const { return densityValue; }
    void setDensity(float value);

    /// Centre of the shape in the object's local space (unscaled units).
    Vector2 offset() const { return centre; }
    void setOffset(Vector2 value);

    /// The Rigidbody2D whose body carries this collider; null for a lone (static) collider or
    /// while the collider is disabled.
    Rigidbody2D* attachedRigidbody() const;
    /// The collider currently has fixtures in the world.
    bool isInWorld() const { return !fixtures.empty(); }
    bool compareTag(std::string_view tag) const;

    void onEnable() override;
    void onDisable() override;

protected:
    Collider2D() = default;
    /// Adds this collider's shapes in object-local units (the builder applies offset placement,
    /// scale and the pose relative to the body).
    virtual void addShapes(ColliderBuilder& builder) const = 0;
    /// Call when the geometry changes: the fixtures are rebuilt.
    void shapeChanged();

private:
    friend class Physics2D;
    friend class ColliderBuilder;
    Physics2D* physics = nullptr;
    PhysicsBody* entry = nullptr;
    std::vector<b2Fixture*> fixtures;
    bool live = false;  // between onEnable and onDisable
    bool onBodyObject = true;
    int builtLayer = 0;
    Affine2D builtMatrix;  // object space to body space at the last build (scale included)
    bool trigger = false;
    PhysicsMaterial2D surface;
    float densityValue = 1.f;
    Vector2 centre;
};
