#pragma once

class GameObject;
class UIController;

/// What every scene's interface hub keeps over its canvas, built the same in each scene:
///   "NoticationPanel"   the notification banner (noticationTextPanel; child "Text" noticationText),
///                       closed by a tap or Esc
///   "LoadingScenePanel" the loading panel of scene changes (child 1 "Progress" / "Percent")
///   "NotRaycast"        the input blocker of timed blocks
class HubOverlays {
public:
    HubOverlays() = delete;
    static void build(GameObject* canvas, UIController* ui);
};
