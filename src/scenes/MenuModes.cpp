/*
 * Builds the menu's entry to the side modes: a button that opens a popup, and in the popup one
 * wide button for each mode. A tap plays the click sound through the UIController and then hands a
 * scene name to ModeSwitch::enter. The popup is built first, since the opening button holds a weak
 * reference to it, and is moved to the top of the canvas at the end.
 */
#include "scenes/MenuModes.h"

#include "art/ArtPaths.h"
#include "modes/ModeSwitch.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "presentation/BrickTint.h"
#include "presentation/HudWidgets.h"
#include "presentation/UIController.h"
#include "scenes/MenuParts.h"

namespace {
using W = HudWidgets;

// Without a UIController the click is silent, but the action after it still goes ahead.
void feedback() {
    if (UIController* ui = UIController::instance) ui->buttonMusic();
}

/// A wide button with a picture at its left, a caption and a line under it.
void modeButton(GameObject* content, const char* name, const char* caption, const char* line, const std::string& art,
                Color tint, float y, const char* colour, const char* scene) {
    // The handler keeps the bare scene pointer, not a copy of the text, so the name must outlive
    // the button, as a constant does.
    GameObject* b = W::button(name, content, "", {0, y}, {700, 200}, colour, [scene](GameObject*) {
        feedback();
        ModeSwitch::enter(scene);
    });
    GameObject* picture = W::boxed("Picture", b, {-260, 0}, {130, 130});
    W::image(picture, tint, art)->raycastTarget = false;
    // The picture ends at x = -195 and the texts, 520 wide around 70, begin at -190, so the two
    // just clear each other.
    Text* title = W::label("Caption", b, caption, {70, 32}, 60, {520, 80});
    title->bold = true;
    title->alignment = Text::Align::Left;
    Text* sub = W::label("Line", b, line, {70, -40}, 34, {520, 60});
    sub->alignment = Text::Align::Left;
    sub->color = Color::rgb(235, 240, 255);
}
}  // namespace

void buildModesEntry(GameObject* menuCanvas) {
    if (!menuCanvas) return;
    GameObject* panel = MenuParts::animatedPopup("ModesPanel", menuCanvas, {860, 760});
    GameObject* content = panel->child(0);
    // Tint and label both use 6: change one and the brick's colour no longer matches its number.
    modeButton(content, "BonusButton", "Bonus", "Aim the endless stream", ArtPaths::brick(0, 0), BrickTint::forNumber(6), 110,
               "Orange", ModeSwitch::bonusScene);
    // The bonus wall's brick, with the number it carries there (a bare square read as unfinished).
    Text* number = W::label("Number", content->find("BonusButton")->find("Picture"), "6", {0, 0}, 64, {130, 130});
    number->bold = true;
    // At y = 110 and -150 the two 200-tall buttons leave a gap of 60.
    modeButton(content, "PingpongButton", "Pingpong", "Bounce balls off the paddle", ArtPaths::ball(0), Color::white(), -150,
               "Blue", ModeSwitch::pingpongScene);
    // Called after both mode buttons so that these keep child indices 0 and 1.
    MenuParts::closeButton(content, panel, {380, 330});
    MenuParts::ribbon(content, "Modes", 380);

    GameObject* open = W::button("ModesButton", menuCanvas, "", {420, 640}, {150, 150}, "Blue", [p = panel->weak()](GameObject*) {
        feedback();
        if (GameObject* g = p.get()) g->setActive(true);
    });
    GameObject* glyph = W::boxed("Icon", open, {0, 18}, {80, 80});
    W::image(glyph, Color::white(), ArtPaths::modePicture("Modes"))->raycastTarget = false;
    Text* caption = W::label("Caption", open, "Modes", {0, -46}, 30, {150, 44});
    caption->bold = true;
    // The panel lies over the Modes button and the menu's other entries.
    panel->setSiblingIndex(menuCanvas->childCount() - 1);
}
