#pragma once

class GameObject;

/// The menu's way into the side modes, on the menu's root canvas:
///   "ModesButton"      150 x 150 at (420, 640): opens the panel
///   "ModesPanel"       popup (inactive): Content 0 "Title", 1 "BonusButton" (scene "Bonus"),
///                      2 "PingpongButton" (scene "Pingpong"), 3 "CloseButton"
void buildModesEntry(GameObject* menuCanvas);
