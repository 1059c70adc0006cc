#pragma once

class Scene;

/// The bonus mode's scene "Bonus": the side-mode board (ModeBoard.h) with the bonus gun and 60
/// pooled BallBonus balls, the side-mode canvas (ModeHud.h) and the controllers. Extra roots:
///   "PrefapsList"              blocksBonus and the digits (ModePieces.h)
///   "JoysticksBonus"           wired to the gun, ballList = the board's BulletList
///   "GameplayControllerBonus"  the board and its clock, "MapData\MapBonus"
/// The round starts from the canvas's StartPanel.
class BonusScene {
public:
    BonusScene() = delete;
    static constexpr const char* name = "Bonus";
    static void build(Scene& scene);
};
