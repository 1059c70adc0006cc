#include "presentation/PopupOffReceiver.h"

#include "platform/GameObject.h"

void PopupOffReceiver::setActiveFalsePopupOff(GameObject* g) {
    GameObject* target = popup ? popup.get() : g;
    if (target) target->setActive(false);
}
