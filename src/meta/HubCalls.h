#pragma once
#include <string>

class GameObject;

/// What the meta-game controllers ask of the scene's interface hub (UIController). A scene without
/// a hub still works: scene changes load directly, popups open without their animation, and
/// sounds, notifications and reward popups are skipped (logged).
class HubCalls {
public:
    HubCalls() = delete;
    static void buttonMusic();
    static void sound(int keySoundIndex);
    static void notify(const std::string& text);
    static void popupEarn(int gold, int gear, const std::string& itemID, int itemCount);
    /// Loads "Gameplay" with the level carrier at "LevelCampaign" (0 when missing).
    static void playFurthestLevel();
    /// Shows g with the hub's popup animation (or at once).
    static void openPopup(GameObject* g);
};
