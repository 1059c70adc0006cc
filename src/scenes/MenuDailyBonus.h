#pragma once

class GameObject;
class UIController;

/// The daily bonus in the menu: the "Daily bonus" button at (-250, 640) of the menu's root canvas,
/// the card panel (structure in DailyBonus.h) and, on a root object "DailyBonus", the RealTime
/// clock reader and the DailyBonus controller. `ui` may be null; when given, its dailyBonusPanel
/// and dailyBonusButton are set.
void buildDailyBonusEntries(GameObject* menuCanvas, UIController* ui);
