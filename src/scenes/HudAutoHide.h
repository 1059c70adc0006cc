#pragma once
#include "platform/core/Behaviour.h"

/// Hides its object `seconds` (scaled) after each time it is shown: how pooled effects and damage
/// popups free themselves for the next use.
class HudAutoHide : public Behaviour {
public:
    float seconds = 0.5f;
    void onEnable() override;
    void onDisable() override;

private:
    InvokeId pending = 0;
};
