#pragma once

class GameObject;
class Scene;
class Text;
class UIController;

/// The interface canvas of the "Gameplay" scene and its UIController. Buttons call the live
/// controllers through their `instance` when pressed. Popups grow in when shown
/// (PopupOpenAnimation on their Content). Structure ("Canvas", children in order; pictures added
/// for looks come after the indexed children):
///   0 "TopBar"           260 px, ends at the board's top line on 9:16: 0 "LevelText"
///                        (levelGameplayText), 1 "Blood" (bloodGameobject: 0 "Bar" Image track with
///                        0 "Fill" Image filled horizontally, 1 "Text" "10/10", 2 "Heart"), 2 "Gold"
///                        Text (diamondText, icon child), 3 "Gear" Text (gearText, icon child),
///                        4 "PauseButton" (hidden by the board until the tutorial is done), 5 "Edge"
///   1 "BottomBar"        0 "BallCount" Text (ballCountGameobject), 1 "SpeedUpButton" (increaseSpeed;
///                        shown only while a volley flies and the button has not sped it up)
///   2 "ItemPanel"        itemPanel: 0 "Items": the item buttons "Boom", "Freeze", "Push", "Heal"
///                        (item order; a press is useItem 1, 0, 3, 2), each: 0 "Count" badge with
///                        0 "Text" the count, 1 "Empty" badge (shown at 0), 2 "Icon"
///                        (ShopController::loadItemGameplay switches the badges);
///                        1 "SkillBar" / 0 "Frame" / 1 "Holder" / 0 "Badges":
///                        5 badges (inactive), each with 17 icon children "0".."16" (inactive)
///   3 "TusBrick"         tusBrick (inactive; a press hides it): one child per announced kind, named
///                        by its IDBricks number "0".."25" (inactive), each: 0 "Name" Text,
///                        1 "Picture" Image, 2 "Describe" Text, 3 "GotIt" button (the kind's
///                        DestroyGameobject hides tusBrick)
///   4 "BlackBG"          blackBG: 0 "Dim", 1 "Frame" (inactive until the board starts)
///   5 "PausePanel"       popup (inactive): Content 0 "Title", 1 "Resume", 2 "Menu", 3 "ShareButton"
///   6 "WinPanel"         winPanel, popup: Content 0 "Stars" (backed by three empty stars; 3 "Star"
///                        Images, the earned ones shown), 1 "LevelText", 2 "GoldText" (child 0 a
///                        glint, inactive until the count-up ends; child 1 the coin icon), 3 "GearText"
///                        (the same with the gear icon), 4 "X2Gold" (x2Gold), 5 "Next", 6 "Replay",
///                        7 "Home", 8 "Ribbon", 9 "ShareButton" (ShareButton.h)
///   7 "LostPanel"        lostPanel, popup: Content 0 "Title", 1 "LevelText", 2 "GoldText",
///                        3 "GearText" (as above), 4 "X2Gold" (x2GoldLost), 5 "Replay", 6 "Home",
///                        7 "Ribbon", 8 "BrokenHeart"
///   8 "DeadPanel"        deadPanel, the continue offer, popup: Content 0 "LevelText", 1 "Continue"
///                        (continueAds), 2 "NoThanks" (notContinue), 3 "Ribbon", 4 "Heart", 5 "Offer"
///   9 "SkillSpinPanel"   the chapter's skill spin (SpinPanels.h), then "SpinController"
///  10 "StarSpinPanel"    the three-star spin (SpinPanels.h), then "Spin3StarController"
///  then "PopupEarn", "PopupEarnPack", the reward popups over the wheels (RewardPopups.h)
///       "NoticationPanel" noticationTextPanel (inactive; a press hides it): 0 "Text" (noticationText)
///       "LoadingScenePanel" (inactive): 0 "Backdrop", 1 "Progress" / 0 "Percent" Text
///       "NotRaycast"     full-screen InputBlocker (inactive)
struct GameplayHudParts {
    UIController* ui = nullptr;
    GameObject* canvas = nullptr;
    GameObject* bloodGameobject = nullptr;
    Text* ballCount = nullptr;
    GameObject* tusBrick = nullptr;
    GameObject* pausePanel = nullptr;
    GameObject* pauseButton = nullptr;
};

class GameplayHud {
public:
    GameplayHud() = delete;
    static GameplayHudParts build(Scene& scene);
};
