#include "presentation/PopupOpenAnimation.h"

#include "presentation/UIController.h"

void PopupOpenAnimation::onEnable() {
    if (auto* ui = UIController::instance) ui->popupScale(gameObject());
}
