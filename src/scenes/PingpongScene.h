#pragma once

class Scene;

/// The pingpong mode's scene "Pingpong": the side-mode board (ModeBoard.h) with the paddle and 5
/// pooled BallPingpong balls, the side-mode canvas with its launch button (ModeHud.h), and the
/// bonus board it plays on. Extra roots:
///   "PrefapsList"              blocksBonus and the digits (ModePieces.h)
///   "JoysticksPingPong"        wired to the paddle, ballList = the board's BulletList
///   "GameplayControllerBonus"  the wall and its clock, "MapData\MapPingpong"
///   "PingpongController"       ends the paddle's play with the board's round
class PingpongScene {
public:
    PingpongScene() = delete;
    static constexpr const char* name = "Pingpong";
    static void build(Scene& scene);
};
