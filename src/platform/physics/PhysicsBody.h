#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/core/Vector.h"

class b2Body;
class Collider2D;
class GameObject;
class Rigidbody2D;

/// Physics2D's record of one Box2D body: the object it follows, the colliders whose fixtures it
/// carries and the pose last exchanged with the transform. Internal to the physics layer.
struct PhysicsBody {
    b2Body* body = nullptr;
    GameObject* object = nullptr;         ///< the object whose world pose the body shares
    Rigidbody2D* rigidbody = nullptr;     ///< null for the static body of a lone collider
    Collider2D* ownerCollider = nullptr;  ///< the lone collider that owns this static body
    std::vector<Collider2D*> colliders;
    std::size_t registryIndex = 0;

    // Pose last read from or written to the transform; a difference means code moved the object.
    Vector2 syncedPosition;
    float syncedAngle = 0;  ///< degrees, as Transform::rotationZ reports it
    Vector2 syncedScale{1, 1};

    // The parent chain's world transform, cached by the pre-step sync for the write-back.
    Affine2D parentWorld;
    float parentAngle = 0;
    bool parentIsIdentity = true;

    float speedBefore = 0;  ///< keepSpeed bodies: speed before the current step
    bool driven = false;    ///< kinematic body moving toward a transform target this step
    /// Box2D holds angle 0 instead of the transform's: the body never turns and its shapes are
    /// circles about its origin, so the angle changed nothing but the cost of every step's sin/cos.
    bool angleLeftOut = false;

    /// Whether the body's angle changes nothing Box2D computes for it: it is dynamic, never turns,
    /// and each of its shapes is a circle about its origin.
    bool angleIsInert() const;
    /// Gives Box2D the transform's angle again if it was left out and the body is no longer inert.
    void restoreAngleIfNeeded();
};
