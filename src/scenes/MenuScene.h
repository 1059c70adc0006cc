#pragma once

class Scene;

/// The menu scene "Menu": the level select, the star gift box, the shop, the gun list and the
/// settings. Reference canvas 1080 x 1920, origin at the centre, y up. Structure of "Canvas"
/// (children in order; the UIController, MenuController and ShopController sit on it):
///   0 "Backdrop"          full-screen picture
///   1 "MenuPanel"         MenuController::menuPanel, full screen:
///       0 "LevelView"     ScrollView (y -440..560; wheel and drag): 0 "LevelPanel" the content
///                         (top-anchored): 0 "CurrentMarker", 1 "BonusRow" ("Bonus1".."Bonus6":
///                         0 Background, 1 New, 2 Lock, 3 Played), 2 "Grid" ("Row0".. of six
///                         "Level<n>" buttons: 0 Background, 1 Open / 0 Text, 2 Locked / 0 Text
///                         (+ Lock), 3 Stars: 0..2 Empty, 3..5 Full), 3 and 4 captions;
///                         1 "Scrollbar" (Scrollbar)
///       1 "TopBar"        y 790..960: GoldPill / Gold (diamondText), GearPill / Gear (gearText),
///                         Title, SettingsButton
///       2 "BottomBar"     y -725..-525: GunsButton (its UpgradeHint is ShopController::gunButton),
///                         PlayButton (the furthest level), ShopButton (locked until the tutorial
///                         is done)
///       3 "ViewEdges"     shades over the level view's edges (take no presses)
///       4 "GiftArea" / 0 "GiftBox" at (85, 640), x -80..+250: 0 Closed, 1 Ready, 2 Progress
///                         (0 Bar filled, 1 Star, 2 Text "n/6"), 3 Caption
///   then the entries other features add (their call lines in MenuScene::build), below the
///   popups; the row at y = 640 keeps x = -420, -250 and +420 (buttons of 150 x 150) for them
///   then "SettingsPanel"  settingPanel popup; Content: 0 Music, 1 Sound, 2 Vibration rows (0 On,
///                         1 Off), 3 Close, 4 Pages (0 Title, 1 Instagram / 0 Badge, 2 Facebook /
///                         0 Badge), 5 Reserved (kept hidden), Ribbon, ShareButton (MenuShare.h,
///                         in the band y -40..-190 kept for it)
///        "GunsPanel"      gunsPanel popup; Content: 0 Ribbon, 1 Carousel (ScrollingHorizontalUI;
///                         0 List of eight slots, see ShopController.h; 1 Center), 2 Left, 3 Right,
///                         4 Close
///        "ShopPanel"      shopPanel popup; Content: 0 Items (Boom, Freeze, Push, Heal cards:
///                         0 Picture, 1 Name, 2 Price, 3 Owned, 4 Buy), 1 SliverPack, 2 Free
///                         (FreeGold, FreeGear), 3 Close, Ribbon
///        "ItemOrders"     ShopController::itemPanelGameplay: popups Boom, Freeze, Push, Heal;
///                         Content: 0 Order (0 Picture, 1 Amounts: 0 Quantity, 1 Price; 2 Minus,
///                         3 Plus), 1 Buy, 2 Close, Ribbon
///        "PopupEarn", "PopupEarnPack" (the hub's reward popups, RewardPopups.h), "NoticationPanel",
///        "LoadingScenePanel", "NotRaycast"
/// The bottom 150 px (y below -810) stay free for the ad banner. Every popup closes on Esc.
class MenuScene {
public:
    MenuScene() = delete;
    static constexpr const char* name = "Menu";
    static void build(Scene& scene);
};
