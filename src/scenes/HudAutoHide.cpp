#include "scenes/HudAutoHide.h"

#include "platform/core/GameObject.h"

void HudAutoHide::onEnable() {
    pending = invoke([this] { gameObject()->setActive(false); }, seconds);
}

void HudAutoHide::onDisable() {
    if (pending) cancelInvoke(pending);
    pending = 0;
}
