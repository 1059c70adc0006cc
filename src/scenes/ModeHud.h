#pragma once
#include <string>

class GameObject;
class Scene;
class Text;
class UIController;

/// The interface canvas of the side-mode scenes and its UIController. Structure ("Canvas",
/// children in order; pictures added for looks come after the indexed children):
///   0 "TopBar"          0 "Title" (the mode's name), 1 "TimeBar" (track; 0 "Fill" Image filled
///                       horizontally: timeImage; 1 "Clock" icon), 2 "Count" Text (bricks left,
///                       countText; icon child), 3 "MenuButton" (back to the menu)
///   1 "BottomBar"       0 "Hint" Text; 1 "LaunchButton" in the pingpong scene (launches the balls
///                       waiting in the pool)
///   2 "BlackBG"         blackBG: 0 "Dim", 1 "Frame" (inactive until the board wakes)
///   3 "StartPanel"      the start control (a press anywhere starts the round): 0 "Title",
///                       1 "Rules" Text, 2 "PlayButton"
///   4 "WinPanel"        winPanel, popup: Content 0 "Title", 1 "Count" Text, 2 "Next" (a fresh
///                       wall), 3 "Replay", 4 "Home", 5 "Ribbon"
///   5 "LostPanel"       lostPanel, popup: Content 0 "Title", 1 "Count" Text, 2 "Replay", 3 "Home",
///                       4 "Ribbon"
///   then "NoticationPanel" (0 "Text"), "LoadingScenePanel" (0 "Backdrop", 1 "Progress" /
///   0 "Percent"), "NotRaycast"
struct ModeHudParts {
    UIController* ui = nullptr;
    GameObject* canvas = nullptr;
    Text* countText = nullptr;
    GameObject* startPanel = nullptr;
};

class ModeHud {
public:
    ModeHud() = delete;
    /// `pingpong` adds the launch button and the pingpong texts.
    static ModeHudParts build(Scene& scene, bool pingpong);
};
