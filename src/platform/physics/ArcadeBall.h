#pragma once

class GameObject;
class Rigidbody2D;

/// The body of an arcade ball, as every ball of the game needs it: dynamic, no gravity, no damping,
/// fixed rotation, never asleep, its speed kept through multi-contact steps, on the ball layer,
/// with a circle of `radius` world units that bounces fully (restitution 1, friction 0,
/// restitution threshold 0 so it never sticks to a wall at a shallow angle).
class ArcadeBall {
public:
    ArcadeBall() = delete;
    /// Adds the Rigidbody2D and CircleCollider2D to `g`; returns the body.
    static Rigidbody2D* attach(GameObject& g, float radius);
};
