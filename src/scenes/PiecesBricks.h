#pragma once
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Vector.h"

class GameObject;
struct Sprite;

/// The brick templates of the campaign board, as code.
///
/// Every brick is built as:
///   root "Brick"              Block; layer brickLayer
///     0 "BoxCollision"        kinematic Rigidbody2D; tag "Block" with the solid collider, or
///                             "Untagged" for the trigger-only bricks (electric, fan, bullet)
///       0 "Visual"            SpriteRenderer (Sprites/Bricks/<type>[_<variant>]) at local y 0
///         0 "Skeleton"        AnimationPlayer ("idle", "hit") once the animation layer is present
///       1 "Trigger"           electric ("Electric"), fan ("Fan") or bullet ("Block") trigger; absent
///                             on solid bricks
///       "Box", "Shield"       shield types only: the steel rail with a solid collider tagged
///                             "Ground" (balls bounce off it without hurting the brick) and the
///                             energy plate picture
///     1 "Text"                four digit groups "Group0".."Group3" with 1..4 "Digit" SpriteRenderers,
///                             most significant first; at a triangle's centroid, on a boss's lower edge
///     2 "NumberPlate"         bosses only: the dark plate behind the number
class PiecesBricks {
public:
    static constexpr int brickLayer = 9;
    static constexpr int wallLayer = 10;  ///< walls and the floor, for the scene builder

    /// The single-cell template of IDBricks `type` and `variant` (0..3 where the type has variants).
    static Template brick(int type, int variant);
    /// 0 = the 2x2 boss, 1 = the 3x3 boss.
    static Template boss(int which);
    /// `PrefapsList.blocks` in the board's template order (36 entries).
    static std::vector<Template> blockList();

    /// A sprite by path, or null (drawn as a plain rect by the renderer).
    static const Sprite* sprite(const std::string& path);
};
