#pragma once

class Scene;

/// The play scene "Gameplay": the board (GameplayBoard.h), the interface canvas (GameplayHud.h),
/// the template list and the three controllers, wired to each other. Extra roots:
///   "PrefapsList"          PrefapsList filled by fillPieceTemplates (bricks, bosses, balls, trails,
///                          lightning, digits)
///   "Joysticks"            Joysticks wired to the gun holder, ballList = the board's BulletList
///   "GameplayController"   the board controller; its scene references point into Board and Canvas
/// The board starts its level 0.2 s after the scene's first frame.
class GameplayScene {
public:
    GameplayScene() = delete;
    static constexpr const char* name = "Gameplay";
    static void build(Scene& scene);
};
