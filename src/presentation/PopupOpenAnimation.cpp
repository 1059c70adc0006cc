/*
 * Hands each showing of the object to the opener chosen by kind, looking up the UIController anew
 * so that a replaced one is picked up.
 */
#include "presentation/PopupOpenAnimation.h"

#include "presentation/UIController.h"

void PopupOpenAnimation::onEnable() {
    UIController* ui = UIController::instance;
    if (!ui) return;
    switch (kind) {
        case Kind::Scale: ui->popupScale(gameObject()); break;
        case Kind::Horizontal: ui->popupScaleHorizontal(gameObject()); break;
        case Kind::Vertical: ui->popupScaleVertical(gameObject()); break;
        case Kind::Pause: ui->popupScalePause(gameObject()); break;
    }
}
