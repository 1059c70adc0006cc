#pragma once
#include "platform/core/Engine.h"

class GameObject;
class Scene;

/// The world half of the side-mode scenes "Bonus" and "Pingpong". Roots:
///   "Main Camera"             Camera, orthographic size 9.6
///   "Board"
///     0 "Walls"               0 "Left" (x -4.4), 1 "Right" (x 4.4), 2 "Roof" (y 8.2): tag "Ground";
///                             3 "Down" (top at y -5.6): tag "Down", the floor that takes balls back
///     1 "BlockList"           every brick of the wall
///     2 "BulletList"          the ball pool: `ballCount` inactive balls of the mode's template
///     3 "PosBullet"           the bonus gun (buildBonusGun) or the paddle (buildPaddle)
///     4 "NumberEffectList"    24 damage popups (inactive, hide after 0.6 s); child 0 "Groups" holds
///                             the digit groups 0..2 (BonusDigits)
///     5 "Frame"               pictures only (GameplayBoard::buildFrame)
///   "EffectPool"              the pooled world effects (GameplayBoard::buildEffectPool)
struct ModeBoardParts {
    GameObject* camera = nullptr;
    GameObject* board = nullptr;
    GameObject* blockList = nullptr;
    GameObject* bulletList = nullptr;
    GameObject* posBullet = nullptr;
    GameObject* numberEffectList = nullptr;
    GameObject* effectPool = nullptr;
};

class ModeBoard {
public:
    ModeBoard() = delete;
    static constexpr int bonusBalls = 60;
    static constexpr int pingpongBalls = 5;
    static constexpr float paddleY = -4.9f;

    /// The board with `ballCount` balls of `ball` and, at slot 3, the holder `gun` builds under it.
    static ModeBoardParts build(Scene& scene, const Template& ball, int ballCount, GameObject* (*gun)(GameObject* board));

    /// The bonus gun at (0, -5.3), turned as a whole while aiming:
    ///   "PosBullet"              the bow
    ///     0 "Muzzle"             0.9 above the holder; balls leave here
    ///       0 "Skins"            back at the holder's centre: one gun model per IDGun name, each with
    ///                            its animation player; the direction runs from the first model to
    ///                            the muzzle
    ///     1 "Base"               the base ring
    static GameObject* buildBonusGun(GameObject* board);
    /// The pingpong paddle at (0, paddleY): kinematic body, an arched solid top (tag "Paddle") that
    /// sends balls off at up to 40 degrees from upright towards its ends:
    ///   "PosBullet"
    ///     0 "Gun"
    ///       0 "Skins"            one small gun model per IDGun name
    ///       1 "Base"             the paddle's picture
    ///       2 "Muzzle"           0 "Glow", 1 "LaunchPoint" (0.55 above the paddle)
    static GameObject* buildPaddle(GameObject* board);
};
