#include <string>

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
#include "presentation/TweenScale.h"
#include "presentation/UIController.h"
#include "scenes/MenuParts.h"

using W = HudWidgets;
using MenuParts::picture;

namespace {
UIController* hub() { return UIController::instance; }

/// A reward row: child 0 the box (0 picture, 1 amount Text).
void rewardRow(GameObject* content, const char* name, const std::string& art, float y) {
    GameObject* row = W::boxed(name, content, {0, y}, {600, 130});
    GameObject* box = W::boxed("Box", row, {0, 0}, {460, 130});
    W::image(box, Color::white(), ArtPaths::menu("Pill"))->raycastTarget = false;
    picture("Picture", box, art, {-150, 0}, {110, 110});
    Text* t = W::label("Amount", box, "+0", {50, 0}, 64, {300, 110});
    t->bold = true;
}

void okButton(GameObject* parent, GameObject* popup, GameObject* panel, Vector2 at) {
    Weak<GameObject> target = panel->weak();
    (void)popup;
    MenuParts::iconButton("Claim", parent, "Claim", ArtPaths::icon("Next"), at, {380, 130}, "Green", [target](GameObject*) {
        if (!hub() || !target) return;
        hub()->buttonMusic();
        hub()->popupScaleOff(target.get());
    });
}
}  // namespace

namespace MenuParts {

GameObject* popupEarn(GameObject* canvas) {
    GameObject* popup = animatedPopup("PopupEarn", canvas, {760, 760});
    GameObject* content = popup->child(0);
    rewardRow(content, "Gold", ArtPaths::icon("GoldCoin"), 170);
    rewardRow(content, "Gear", ArtPaths::icon("Gear"), 20);
    rewardRow(content, "Item", ArtPaths::item("Boom"), -130);
    okButton(content, popup, content, {0, -290});
    ribbon(content, "Reward", 370, 520);
    return popup;
}

GameObject* popupEarnPack(GameObject* canvas) {
    // setPopupEarnPack walks every child of child 0 as a slot, so the panel holds slots only and
    // the ribbon and the button sit beside it.
    GameObject* popup = W::stretched("PopupEarnPack", canvas);
    W::image(popup, Color::rgb(0, 0, 0, 170));
    GameObject* slots = W::boxed("Slots", popup, {0, 0}, {800, 900});
    W::image(slots, Color::white(), ArtPaths::panel());
    slots->addComponent<PopupOpenAnimation>();
    slots->addComponent<PopupOffReceiver>()->popup = popup->weak();
    popup->addComponent<BackKeyClose>();
    for (int s = 0; s < 4; ++s) {
        GameObject* slot = W::boxed("Slot" + std::to_string(s), slots, {0, 250.f - 150.f * static_cast<float>(s)}, {600, 130});
        const char* names[3] = {"Gold", "Gear", "Item"};
        const std::string arts[3] = {ArtPaths::icon("GoldCoin"), ArtPaths::icon("Gear"), ArtPaths::item("Boom")};
        for (int k = 0; k < 3; ++k) {
            GameObject* part = W::boxed(names[k], slot, {0, 0}, {600, 130});
            GameObject* box = W::boxed("Box", part, {0, 0}, {460, 120});
            W::image(box, Color::white(), ArtPaths::menu("Pill"))->raycastTarget = false;
            picture("Picture", box, arts[k], {-150, 0}, {100, 100});
            Text* t = W::label("Amount", box, "0", {50, 0}, 58, {300, 100});
            t->bold = true;
            part->setActive(false);
        }
        slot->setActive(false);
    }
    GameObject* front = W::boxed("Front", popup, {0, 0}, {800, 900});
    auto* grow = front->addComponent<TweenScale>();
    grow->from = {0, 0, 1};
    grow->ease = Ease::EaseOutBack;
    ribbon(front, "Pack opened!", 450, 560);
    okButton(front, popup, slots, {0, -360});
    popup->setActive(false);
    return popup;
}

void hubOverlays(GameObject* canvas, UIController* ui) {
    ui->noticationTextPanel = W::boxed("NoticationPanel", canvas, {0, 300}, {900, 140});
    W::image(ui->noticationTextPanel, Color::white(), ArtPaths::panel());
    ui->noticationTextPanel->addComponent<PopupOpenAnimation>()->kind = PopupOpenAnimation::Kind::Horizontal;
    ui->noticationTextPanel->addComponent<PopupOffReceiver>();
    ui->noticationTextPanel->addComponent<Button>()->onClick.add([](GameObject* g) {
        if (hub()) hub()->popupScaleHorizontalOff(g);
    });
    ui->noticationTextPanel->addComponent<BackKeyClose>()->close = [banner = ui->noticationTextPanel->weak()] {
        if (hub() && banner) hub()->popupScaleHorizontalOff(banner.get());
    };
    ui->noticationText = W::label("Text", ui->noticationTextPanel, "", {0, 0}, 48, {860, 120});
    ui->noticationText->bold = true;
    ui->noticationText->bestFit = true;
    ui->noticationTextPanel->setActive(false);

    ui->loadingScenePanel = W::stretched("LoadingScenePanel", canvas);
    W::image(W::stretched("Backdrop", ui->loadingScenePanel), Color::white(), ArtPaths::menu("Backdrop"));
    GameObject* progress = W::boxed("Progress", ui->loadingScenePanel, {0, -100}, {600, 120});
    W::label("Percent", progress, "0%", {0, 0}, 72)->bold = true;
    W::label("Title", ui->loadingScenePanel, "Loading", {0, 80}, 64)->color = Color::rgb(160, 180, 230);
    ui->loadingScenePanel->setActive(false);

    ui->notRaycast = W::stretched("NotRaycast", canvas);
    W::image(ui->notRaycast, Color::rgb(0, 0, 0, 0));
    ui->notRaycast->addComponent<InputBlocker>();
    ui->notRaycast->setActive(false);
}

}  // namespace MenuParts
