#include "presentation/BackKeyClose.h"

#include "platform/core/GameObject.h"
#include "presentation/PopupOffReceiver.h"
#include "presentation/UIController.h"

void BackKeyClose::closePopup() {
    if (close) {
        close();
        return;
    }
    GameObject* panel = gameObject()->child(0);
    if (panel && panel->getComponent<PopupOffReceiver>() && UIController::instance) {
        UIController::instance->popupScaleOff(panel);
        return;
    }
    gameObject()->setActive(false);
}
