/*
 * Hides the configured popup, or g when there is none; a null g is ignored.
 */
#include "presentation/PopupOffReceiver.h"

#include "platform/core/GameObject.h"

void PopupOffReceiver::setActiveFalsePopupOff(GameObject* g) {
    GameObject* target = popup ? popup.get() : g;
    if (target) target->setActive(false);
}
