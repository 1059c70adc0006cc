#pragma once
#include "platform/core/Behaviour.h"

/// Marks the menu's tutorial steps that follow the gun list rather than a game action: step 9 when
/// the gun list (UIController::gunsPanel) opens after step 8, step 11 when it is closed again after
/// the upgrade of step 10. Sits next to the menu's Turtorial.
class MenuTutorialSteps : public Behaviour {
public:
    static constexpr int stepOpenGuns = 9;
    static constexpr int stepCloseGuns = 11;
    void update() override;
};
