#include "foundation/PrefapsList.h"

#include "platform/core/GameObject.h"

void PrefapsList::awake() {
    if (instance && instance != this) {
        GameObject::destroy(gameObject());
        return;
    }
    instance = this;
}

void PrefapsList::onDestroy() {
    if (instance == this) instance = nullptr;
}
