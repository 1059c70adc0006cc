#include "scenes/RewardPopups.h"

#include <string>

#include "art/ArtPaths.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "presentation/GridLayout.h"
#include "presentation/HudWidgets.h"
#include "presentation/PopupOffReceiver.h"
#include "presentation/PopupOpenAnimation.h"
#include "presentation/UIController.h"

namespace {
using W = HudWidgets;

GameObject* rewardPopup(const char* name, GameObject* canvas, Vector2 size) {
    GameObject* popup = W::popup(name, canvas, size);
    popup->child(0)->addComponent<PopupOpenAnimation>();
    popup->child(0)->addComponent<PopupOffReceiver>()->popup = popup->weak();
    return popup;
}

/// One reward: a framed box with its picture over its amount. Gold and gear have fixed icons; the
/// item's picture is set when shown.
void rewardPart(const char* name, GameObject* parent, const std::string& picture, Vector2 size) {
    GameObject* part = W::boxed(name, parent, {0, 0}, size);
    GameObject* box = W::stretched("Box", part);
    W::image(box, Color::rgb(40, 44, 80, 200), ArtPaths::panel())->raycastTarget = false;
    GameObject* pic = W::boxed("Picture", box, {0, size.y * 0.12f}, {size.x * 0.6f, size.x * 0.6f});
    W::image(pic, Color::white(), picture)->raycastTarget = false;
    Text* amount = W::label("Amount", box, "", {0, -size.y * 0.32f}, static_cast<int>(size.y * 0.2f), {size.x, size.y * 0.3f});
    amount->bold = true;
}

void ribbonAndClaim(GameObject* content, float top, float bottom) {
    GameObject* ribbon = W::boxed("Ribbon", content, {0, top}, {600, 130});
    W::image(ribbon, Color::white(), ArtPaths::button("Orange"))->raycastTarget = false;
    W::label("Text", ribbon, "You got", {0, 4}, 60, {600, 130})->bold = true;
    W::button("Claim", content, "Claim", {0, bottom}, {400, 130}, "Green", [](GameObject* g) {
        auto* ui = UIController::instance;
        if (!ui) return;
        // The pack's title and button are its popup's children: they shrink with the slot list,
        // whose end hides the whole popup.
        GameObject* popup = g->parent();
        if (popup == ui->popupEarnPack)
            for (int i = 0; i < popup->childCount(); ++i) ui->popupScaleOff(popup->child(i));
        else
            ui->popupScaleOff(popup);
    });
}
}  // namespace

void buildRewardPopups(GameObject* canvas, UIController* ui) {
    ui->popupEarn = rewardPopup("PopupEarn", canvas, {860, 720});
    GameObject* content = ui->popupEarn->child(0);
    rewardPart("Gold", content, ArtPaths::icon("GoldCoin"), {240, 260});
    rewardPart("Gear", content, ArtPaths::icon("Gear"), {240, 260});
    rewardPart("Item", content, "", {240, 260});
    auto* rows = content->addComponent<GridLayout>();
    rows->cell = {270, 280};
    rows->columns = 3;
    rows->count = 3;
    ribbonAndClaim(content, 330, -240);

    // The pack's child 0 is its slot list and nothing else (every child of it is a slot), so its
    // title and button sit on the popup itself and grow and shrink along with the list.
    ui->popupEarnPack = rewardPopup("PopupEarnPack", canvas, {940, 900});
    GameObject* slots = ui->popupEarnPack->child(0);
    slots->setName("Slots");
    for (int s = 0; s < 6; ++s) {
        GameObject* slot = W::boxed("Slot", slots, {0, 0}, {240, 260});
        rewardPart("Gold", slot, ArtPaths::icon("GoldCoin"), {240, 260});
        rewardPart("Gear", slot, ArtPaths::icon("Gear"), {240, 260});
        rewardPart("Item", slot, "", {240, 260});
        slot->setActive(false);
    }
    auto* grid = slots->addComponent<GridLayout>();
    grid->cell = {270, 280};
    grid->columns = 3;
    grid->count = 6;
    ribbonAndClaim(ui->popupEarnPack, 430, -340);
    for (int i : {1, 2}) ui->popupEarnPack->child(i)->addComponent<PopupOpenAnimation>();
}
