/*
 * Turns a component on and off and tells whether it counts as running; waking goes through the
 * engine, while onDisable is delivered here directly.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

Transform& Component::transform() const { return owner->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabledSelf && owner && owner->activeInHierarchy() && !destroyQueued;
}

void Component::setEnabled(bool value) {
    if (enabledSelf == value) return;
    enabledSelf = value;
    Engine::structureChanged();
    if (!owner || !owner->activeInHierarchy()) return;
    if (value) {
        Engine::current().activateComponent(this);
    } else if (enabledFired) {
        // Cleared before the callback, so hiding the object from inside onDisable cannot deliver
        // it twice.
        enabledFired = false;
        onDisable();
    }
}
