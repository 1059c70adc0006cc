#pragma once
#include "platform/core/Engine.h"

class PrefapsList;

/// The templates of the side modes, as code.
///
/// Bonus brick (`PrefapsList.blocksBonus`: 0 BRICK_SQUARE, 1 BRICK_BOX):
///   root "Brick"          BlockBonus; layer PiecesBricks::brickLayer
///     0 "BoxCollision"    kinematic Rigidbody2D, BoxCollider2D 1.1 x 1.1 tagged "Block"
///       0 "Visual"        SpriteRenderer (the campaign's square brick, or the box-like tiles
///                         brick), tinted by the number
///     1 "Text"            digit groups "Group0".."Group2" with 1..3 "Digit" SpriteRenderers
/// Ball (bonus: BallBonus, pingpong: BallPingpong):
///   root "Ball"           the mode's ball, dynamic keep-speed body (ArcadeBall), radius 0.2
///     0 "Visual"          SpriteRenderer (the normal ball) and a faint trail behind it
class ModePieces {
public:
    ModePieces() = delete;
    static constexpr float ballRadius = 0.2f;

    static Template bonusBrick(int type);
    static Template bonusBall();
    static Template pingpongBall();
    /// Fills blocksBonus and numberListSprites.
    static void fill(PrefapsList& list);
};
