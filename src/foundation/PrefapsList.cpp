/*
 * Publishes the first list through the shared pointer and withdraws it on destruction.
 */
#include "foundation/PrefapsList.h"
#include "platform/core/SingleInstance.h"

#include "platform/core/GameObject.h"

void PrefapsList::awake() {
    if (!claimInstance(instance, this)) return;
}

void PrefapsList::onDestroy() {
    if (instance == this) instance = nullptr;
}
