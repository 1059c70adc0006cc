#pragma once

class GameObject;

/// The menu's way into the side modes, on the menu's root canvas:
///   "ModesButton"      150 x 150 at (420, 640): opens the panel
///   "ModesPanel"       the menu's popup (grows in, Esc closes it); Content: 0 "BonusButton"
///                      (scene "Bonus"), 1 "PingpongButton" (scene "Pingpong"), 2 "Close",
///                      3 "Ribbon"
void buildModesEntry(GameObject* menuCanvas);
