/*
 * Hides the parent or the object itself by deactivating it; nothing is destroyed, and a missing
 * parent is ignored.
 */
#include "pieces/DestroyGameobject.h"

#include "platform/core/GameObject.h"

void DestroyGameobject::setActive() {
    if (GameObject* parent = gameObject()->parent()) parent->setActive(false);
}

void DestroyGameobject::setActive1() { gameObject()->setActive(false); }
