#pragma once
#include "platform/core/Behaviour.h"

class GameObject;

/// Everything bought with the game's own currencies: guns, upgrades, items, the pack and the free
/// rewards. Lives in the menu scene and in the play scene; other controllers reach it through
/// `instance`. Items change only through addItem, and the play screen's item bar is redrawn by
/// loadItemGameplay. Scene references are set by the scene builder and not owned.
class ShopController : public Behaviour {
public:
    static inline ShopController* instance = nullptr;

    /// The item order popups, one child per item in item order; may be null.
    GameObject* itemPanelGameplay = nullptr;
    /// The upgrade hint on the menu's gun button; null in scenes without one.
    GameObject* gunButton = nullptr;

    /// Adds `count` of item `i` (0 Boom, 1 Freeze, 2 Push, 3 Heal) to the stored counts and logs
    /// the new value. Another item number changes nothing.
    void addItem(int i, int count);
    /// Redraws the item bar (UIController::itemPanel) from the stored counts; nothing without one.
    void loadItemGameplay();
    /// Shows the upgrade hint while some owned gun below the top level can be paid for.
    void checkUpgrade();

    void awake() override;
    void start() override;
    void onDestroy() override;
};
