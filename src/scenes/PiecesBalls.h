#pragma once
#include "platform/core/Engine.h"

/// Ball, trail and ball-effect templates.
///
/// Ball (by IDBalls value):
///   root "Ball"      Ball (IDBalls set), dynamic keep-speed Rigidbody2D (no gravity, fixed rotation,
///                    no sleeping), CircleCollider2D of ballRadius (friction 0, restitution 1,
///                    threshold 0); layer Physics2D::ballLayer, so balls never meet balls
///     0 "Visual"     SpriteRenderer (Sprites/Balls/<IDBalls name>); holds the lightning effect
/// Trail (by IDGun value): root "Trail" with a SpriteRenderer (Sprites/Trails/<IDGun name>), drawn
///                    behind the ball, its head at the ball's centre.
/// Lightning effect: root "EffectLighting" with a SpriteRenderer (Sprites/Effects/Lightning).
class PiecesBalls {
public:
    static constexpr float ballRadius = 0.2f;

    static Template ball(int type);
    static Template trail(int gun);
    static Template effectLightingBall();
};
