/*
 * Supplies the small building blocks the menu's panels are assembled from: pictures, ribbons, icon
 * buttons and popups with their close button. They depend on child order: child 0 of a popup is
 * its panel, which carries the animation parts and is what the close button shrinks, and child 0
 * of a button is its caption.
 */
#include <algorithm>

#include "art/ArtPaths.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Text.h"
#include "presentation/BackKeyClose.h"
#include "presentation/HudWidgets.h"
#include "presentation/PopupOffReceiver.h"
#include "presentation/PopupOpenAnimation.h"
#include "presentation/UIController.h"
#include "scenes/MenuParts.h"

using W = HudWidgets;

namespace MenuParts {

GameObject* picture(const std::string& name, GameObject* parent, const std::string& spritePath, Vector2 at, Vector2 size) {
    GameObject* g = W::boxed(name, parent, at, size);
    W::image(g, Color::white(), spritePath)->raycastTarget = false;
    return g;
}

GameObject* animatedPopup(const std::string& name, GameObject* canvas, Vector2 size) {
    GameObject* popup = W::popup(name, canvas, size);
    popup->child(0)->addComponent<PopupOpenAnimation>();
    // Held weakly, so the panel's receiver does not keep its own parent popup alive.
    popup->child(0)->addComponent<PopupOffReceiver>()->popup = popup->weak();
    popup->addComponent<BackKeyClose>();
    return popup;
}

void ribbon(GameObject* content, const std::string& title, float y, float width) {
    GameObject* r = W::boxed("Ribbon", content, {0, y}, {width, 130});
    W::image(r, Color::white(), ArtPaths::menu("Ribbon"))->raycastTarget = false;
    Text* t = W::label("Text", r, title, {0, 4}, 60, {width, 130});
    t->bold = true;
}

GameObject* iconButton(const std::string& name, GameObject* parent, const std::string& caption, const std::string& iconPath,
                       Vector2 at, Vector2 size, const std::string& colour, std::function<void(GameObject*)> onClick) {
    GameObject* b = W::button(name, parent, caption, at, size, colour, std::move(onClick));
    // The icon takes 62% of the height, capped at 84: a 110 tall button gets 68.2, a 150 tall one
    // gets 84.
    const float side = std::min(size.y * 0.62f, 84.f);
    if (Text* t = b->child(0)->getComponent<Text>()) {
        t->bold = true;
        if (!caption.empty()) {
            // Moves the caption right and narrows it to make room for the icon. For a 300 x 150
            // button it is centred at 46.2 and 186 wide; best fit then shrinks longer words.
            b->child(0)->getComponent<RectTransform>()->anchoredPosition = {side * 0.55f, 0};
            b->child(0)->getComponent<RectTransform>()->sizeDelta = {size.x - side - 30, size.y};
            t->bestFit = true;
            t->wrap = false;
        }
    }
    // With a caption the icon sits 24 in from the left edge: -150 + 42 + 24 = -84 for a width of
    // 300. Without one it is centred.
    const float x = caption.empty() ? 0.f : -size.x * 0.5f + side * 0.5f + 24.f;
    // Added after the caption, which therefore stays child 0.
    picture("Icon", b, iconPath, {x, 4}, {side, side});
    return b;
}

GameObject* closeButton(GameObject* content, GameObject* popup, Vector2 at) {
    // The handler may outlive the popup; the weak reference turns such a press into a no-op.
    Weak<GameObject> target = popup->weak();
    return iconButton("Close", content, "", ArtPaths::icon("Close"), at, {110, 110}, "Red", [target](GameObject*) {
        UIController* ui = UIController::instance;
        if (!ui || !target) return;
        ui->buttonMusic();
        ui->popupScaleOff(target->child(0));
    });
}

}  // namespace MenuParts
