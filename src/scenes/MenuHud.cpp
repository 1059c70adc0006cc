/*
 * Has the menu's reward popups built and then gives two of them a back-key close. popupEarn takes
 * BackKeyClose as it comes, while popupEarnPack replaces the close action with one that goes
 * through the UIController.
 */
#include "art/ArtPaths.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputBlocker.h"
#include "presentation/BackKeyClose.h"
#include "presentation/HudWidgets.h"
#include "presentation/PopupOffReceiver.h"
#include "presentation/PopupOpenAnimation.h"
#include "presentation/UIController.h"
#include "scenes/MenuParts.h"
#include "scenes/RewardPopups.h"

using W = HudWidgets;

namespace {
UIController* hub() { return UIController::instance; }
}  // namespace

namespace MenuParts {

void rewardPopups(GameObject* canvas, UIController* ui) {
    buildRewardPopups(canvas, ui);
    // buildRewardPopups has to run first, because both popups are read from ui here; ui must not
    // be null.
    ui->popupEarn->addComponent<BackKeyClose>();
    // The pack's title and button shrink with its slots, as its Claim button does it.
    ui->popupEarnPack->addComponent<BackKeyClose>()->close = [pack = ui->popupEarnPack->weak()] {
        if (!pack || !hub()) return;
        // Scales off the direct children one by one, not the pack object as a whole.
        for (GameObject* part : pack->childList()) hub()->popupScaleOff(part);
    };
}

}  // namespace MenuParts
