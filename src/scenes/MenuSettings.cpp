#include "art/ArtPaths.h"
#include "meta/MenuController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/ui/Button.h"
#include "presentation/HudWidgets.h"
#include "presentation/UIController.h"
#include "scenes/MenuParts.h"

using W = HudWidgets;

namespace {
UIController* hub() { return UIController::instance; }

/// A settings row: child 0 the "on" switch, child 1 the "off" switch; the row is the toggle.
void toggleRow(GameObject* content, const char* name, const char* caption, const char* onIcon, const char* offIcon, float y,
               void (UIController::*toggle)()) {
    GameObject* row = W::boxed(name, content, {0, y}, {660, 130});
    W::image(row, Color::rgb(10, 12, 30, 110));
    row->addComponent<Button>()->onClick.add([toggle](GameObject*) {
        if (!hub()) return;
        hub()->buttonMusic();
        (hub()->*toggle)();
    });
    for (int k = 0; k < 2; ++k) {
        const bool on = k == 0;
        GameObject* sw = W::boxed(on ? "On" : "Off", row, {200, 0}, {200, 96});
        W::image(sw, Color::white(), ArtPaths::button(on ? "Green" : "Grey"))->raycastTarget = false;
        MenuParts::picture("Icon", sw, ArtPaths::icon(on ? onIcon : offIcon), {-48, 2}, {68, 68});
        Text* t = W::label("Text", sw, on ? "ON" : "OFF", {30, 2}, 40, {110, 80});
        t->bold = true;
        if (!on) sw->setActive(false);
    }
    Text* label = W::label("Caption", row, caption, {-130, 0}, 50, {330, 100});
    label->alignment = Text::Align::Left;
    label->bold = true;
}

/// A page button whose child 0 is its one-time reward badge.
void pageButton(GameObject* pages, const char* name, const char* caption, const char* iconName, const std::string& colour,
                float x, void (MenuController::*login)()) {
    GameObject* b = MenuParts::iconButton(name, pages, caption, ArtPaths::menu(iconName), {x, -60}, {300, 120}, colour,
                                          [login](GameObject*) {
                                              if (hub()) hub()->buttonMusic();
                                              if (MenuController::instance) (MenuController::instance->*login)();
                                          });
    // The badge must be child 0: move it in front of the caption and the icon.
    GameObject* badge = W::boxed("Badge", b, {110, 62}, {150, 56});
    badge->setSiblingIndex(0);
    W::image(badge, Color::white(), ArtPaths::button("Red"))->raycastTarget = false;
    Text* t = W::label("Text", badge, "+2000", {0, 2}, 30, {150, 56});
    t->bold = true;
}
}  // namespace

namespace MenuParts {

GameObject* settingsPopup(GameObject* canvas) {
    GameObject* popup = animatedPopup("SettingsPanel", canvas, {820, 1180});
    GameObject* content = popup->child(0);
    toggleRow(content, "Music", "Music", "MusicOn", "MusicOff", 330, &UIController::setMusic);
    toggleRow(content, "Sound", "Sound", "SoundOn", "SoundOff", 180, &UIController::setSound);
    toggleRow(content, "Vibration", "Vibration", "Vibration", "Vibration", 30, &UIController::setVibration);
    closeButton(content, popup, {370, 560});
    // Child 4: the two page buttons (child 1 photo page, child 2 community page). The space
    // between the toggles and the pages (y -40 .. -190) is kept free for a share button.
    GameObject* pages = W::boxed("Pages", content, {0, -330}, {760, 260});
    Text* title = W::label("Title", pages, "Follow us for a one-time gift", {0, 70}, 40, {740, 60});
    title->color = Color::rgb(200, 210, 240);
    pageButton(pages, "Instagram", "Photos", "Camera", "Orange", -170, &MenuController::loginInta);
    pageButton(pages, "Facebook", "Friends", "Community", "Blue", 170, &MenuController::loginFace);
    // Child 5 is hidden by the sound controller each time the popup is refreshed; nothing lives
    // there. Later additions go after it.
    W::stretched("Reserved", content)->setActive(false);
    ribbon(content, "Settings", 570);
    return popup;
}

}  // namespace MenuParts
