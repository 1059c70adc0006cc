#include "platform/ui/Button.h"

#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

bool Button::press() {
    if (!interactable || !isActiveAndEnabled()) return false;
    try {
        onClick(gameObject());
    } catch (const std::exception& e) {
        Log::error("button " + gameObject()->name() + " handler failed: " + e.what());
    }
    return true;
}
