/*
 * Builds the side modes' canvas and binds its buttons to the round, the sound and the scene
 * changes. build creates the canvas and its UIController first, then the bars, the background
 * layer, the start panel and the two end popups, and passes the parts others need on through
 * ModeHudParts and the controller's own fields. Click handlers look up the controllers through
 * their static instances when pressed and skip the call if there is none. The pingpong flag picks
 * texts, the launch button and the scene that Replay loads.
 */
#include "scenes/ModeHud.h"

#include <algorithm>

#include "scenes/HubOverlays.h"
#include <functional>

#include "art/ArtPaths.h"
#include "modes/GameplayControllerBonus.h"
#include "modes/JoysticksPingPong.h"
#include "modes/ModeSwitch.h"
#include "platform/core/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputBlocker.h"
#include "presentation/HudWidgets.h"
#include "presentation/PopupOffReceiver.h"
#include "presentation/PopupOpenAnimation.h"
#include "presentation/UIController.h"

namespace {
using W = HudWidgets;

const Color barColour = Color::rgb(16, 18, 34);
const Color edgeColour = Color::rgb(120, 200, 255);

// Null while no bonus board controller exists, so callers test the result before using it. Both
// modes go through this one controller.
GameplayControllerBonus* board() { return GameplayControllerBonus::instance; }
UIController* hud() { return UIController::instance; }

/// Leaving a finished round goes through the interstitial gate, as the campaign's end screens do.
void leaveTo(const std::string& scene) {
    // The callback holds its own copy of the scene name, so it does not depend on the caller's
    // string still being alive when it runs. Without a UIController there is no gate to pass, and
    // the scene is entered at once.
    if (UIController* ui = hud()) ui->showInter(false, [scene] { ModeSwitch::enter(scene); });
    else ModeSwitch::enter(scene);
}

std::string ownScene(bool pingpong) { return pingpong ? ModeSwitch::pingpongScene : ModeSwitch::bonusScene; }

// Adds the opening animation and the switch-off receiver to the popup's content, child 0, not to
// its root. The receiver gets a weak handle back to the root, so parent and child do not own each
// other.
GameObject* animatedPopup(const char* name, GameObject* canvas, Vector2 size) {
    GameObject* popup = W::popup(name, canvas, size);
    popup->child(0)->addComponent<PopupOpenAnimation>();
    popup->child(0)->addComponent<PopupOffReceiver>()->popup = popup->weak();
    return popup;
}

// Callers add the ribbon last, after the indexed children, so that the content's fixed slots do
// not shift. It takes no presses. Its centre lies 60 below the popup's top edge in both panels:
// 490 - 430 for the win panel and 450 - 390 for the lost one.
void ribbon(GameObject* content, const std::string& title, float y, const std::string& colour) {
    GameObject* r = W::boxed("Ribbon", content, {0, y}, {620, 130});
    W::image(r, Color::white(), ArtPaths::button(colour))->raycastTarget = false;
    W::label("Text", r, title, {0, 4}, 60, {620, 130})->bold = true;
}

// The bar is centred at 830 and 260 high, so it covers 700 to 960, the top of a 1920 high canvas.
// The controller must already exist, because the time fill is handed to it here.
void buildTopBar(GameObject* canvas, ModeHudParts& parts, UIController* ui, bool pingpong) {
    GameObject* bar = W::boxed("TopBar", canvas, {0, 830}, {1080, 260});
    W::image(bar, barColour);
    W::label("Title", bar, pingpong ? "Pingpong" : "Bonus", {0, 70}, 58, {520, 80})->bold = true;

    GameObject* track = W::boxed("TimeBar", bar, {40, -20}, {560, 44});
    W::image(track, Color::rgb(40, 46, 80));
    Image* fill = W::image(W::stretched("Fill", track), Color::rgb(255, 196, 64));
    // Filled mode lets the bar shrink by changing the fill amount, with no need to resize the
    // rectangle.
    fill->filled = true;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    ui->timeImage = fill;
    W::icon(track, "Clock", ArtPaths::modePicture("Clock"), {-310, 0}, {64, 64});

    parts.countText = W::label("Count", bar, "0", {-330, 50}, 46, {220, 70});
    parts.countText->alignment = Text::Align::Left;
    parts.countText->bold = true;
    // The icon is a child of the counter text, so it moves and hides with it.
    W::icon(parts.countText->gameObject(), "Icon", ArtPaths::brick(0, 0), {-150, 0}, {60, 60});

    // This button goes straight to the menu, unlike the end panels' Home buttons, which pass
    // through leaveTo first.
    W::iconButton("MenuButton", bar, "", "Home", {450, 10}, {130, 130}, "Grey", [](GameObject*) {
        if (UIController* u = hud()) u->buttonMusic();
        ModeSwitch::menu();
    });
    // A 4 high line at -128 covers -130 to -126, which is exactly the lower border of the 260 high
    // bar.
    W::image(W::boxed("Edge", bar, {0, -128}, {1080, 4}), edgeColour)->raycastTarget = false;
}

// Centre -705 and height 210 give -600 to -810, and the banner strip starts at -810 because the
// canvas ends at -960. A change to either number has to keep both limits.
void buildBottomBar(GameObject* canvas, bool pingpong) {
    // Between the board's floor (-600) and the ad banner's strip (the bottom 150 of 1920).
    GameObject* bar = W::boxed("BottomBar", canvas, {0, -705}, {1080, 210});
    // In pingpong the hint moves down to -80, since the launch button takes up -40 to 80 in the
    // bar's middle. In the bonus mode it has the bar to itself.
    Text* hint = W::label("Hint", bar, pingpong ? "Drag along the bottom to move the paddle" : "Drag above the gun to aim",
                          {0, pingpong ? -80.f : 0.f}, 36, {1000, 60});
    hint->color = Color::rgb(170, 185, 225);
    if (!pingpong) return;
    W::iconButton("LaunchButton", bar, "Launch", "Play", {0, 20}, {440, 120}, "Green", [](GameObject*) {
        // Only the click sound: the usual half-second input guard would hold the paddle still.
        if (UIController* u = hud()) u->onSound(SOUND_BUTTON);
        if (auto* j = JoysticksPingPong::instance) j->launch();
    });
}

GameObject* buildStartPanel(GameObject* canvas, bool pingpong) {
    GameObject* panel = W::stretched("StartPanel", canvas);
    W::image(panel, Color::rgb(8, 10, 24, 200));
    // A press anywhere on the panel, or on its button, starts the round.
    auto start = [p = Weak<GameObject>(panel)](GameObject*) {
        // Both buttons of the panel share this handler. The panel is held weakly because the
        // handler is stored inside the panel's own components; a strong handle would make the
        // panel keep itself alive.
        if (board()) board()->play();
        if (GameObject* g = p.get()) g->setActive(false);
    };
    // The button sits on the full-size panel, so its press area is the whole screen under the
    // panel's dark image.
    panel->addComponent<Button>()->onClick.add(start);
    // A card under the texts: over the bare wall the rules ran across the bricks' numbers.
    GameObject* card = W::boxed("Card", panel, {0, 60}, {920, 720});
    // The card must not catch presses, or a tap on the rules would no longer reach the panel's
    // button behind it.
    W::image(card, Color::white(), ArtPaths::panel())->raycastTarget = false;
    W::label("Title", panel, pingpong ? "Pingpong" : "Bonus Wall", {0, 260}, 96)->bold = true;
    const char* rules = pingpong ? "Bounce the balls off the paddle.\nBreak every brick before the wall reaches the line."
                                 : "The gun fires by itself: you aim.\nBreak every brick before the wall reaches the line.";
    Text* t = W::label("Rules", panel, rules, {0, 60}, 42, {860, 220});
    t->color = Color::rgb(210, 220, 245);
    W::iconButton("PlayButton", panel, "Start", "Play", {0, -180}, {480, 150}, "Green", start);
    return panel;
}

GameObject* buildWinPanel(GameObject* canvas, bool pingpong) {
    GameObject* popup = animatedPopup("WinPanel", canvas, {860, 980});
    GameObject* content = popup->child(0);
    W::label("Title", content, "Wall cleared!", {0, 250}, 64)->bold = true;
    // The counter has to stay the second child of the content: wireBonusBoard finds it by index 1
    // and fills the empty text when the round ends.
    W::label("Count", content, "", {0, 140}, 48)->color = Color::rgb(200, 210, 240);
    // Goes on in the same scene by asking the board for another wall, while Replay and Home leave
    // through leaveTo.
    W::iconButton("Next", content, "Next wall", "Next", {0, -30}, {480, 140}, "Green", [](GameObject*) {
        if (UIController* u = hud()) u->buttonMusic();
        if (board()) board()->nextMap();
    });
    W::iconButton("Replay", content, "Replay", "Replay", {-190, -220}, {340, 120}, "Blue", [pingpong](GameObject*) {
        leaveTo(ownScene(pingpong));
    });
    W::iconButton("Home", content, "Home", "Home", {190, -220}, {340, 120}, "Grey", [](GameObject*) { leaveTo("Menu"); });
    ribbon(content, pingpong ? "Pingpong" : "Bonus", 430, "Green");
    return popup;
}

GameObject* buildLostPanel(GameObject* canvas, bool pingpong) {
    GameObject* popup = animatedPopup("LostPanel", canvas, {860, 900});
    GameObject* content = popup->child(0);
    Text* title = W::label("Title", content, "The wall reached the line", {0, 220}, 52);
    title->bold = true;
    title->color = Color::rgb(255, 160, 160);
    // Second child here too, so the same lookup serves both end panels.
    W::label("Count", content, "", {0, 110}, 48)->color = Color::rgb(200, 210, 240);
    W::iconButton("Replay", content, "Replay", "Replay", {0, -60}, {480, 140}, "Blue", [pingpong](GameObject*) {
        leaveTo(ownScene(pingpong));
    });
    W::iconButton("Home", content, "Home", "Home", {0, -230}, {480, 120}, "Grey", [](GameObject*) { leaveTo("Menu"); });
    ribbon(content, "Round lost", 390, "Red");
    return popup;
}

}  // namespace

ModeHudParts ModeHud::build(Scene& scene, bool pingpong) {
    ModeHudParts parts;
    GameObject* canvas = W::rootCanvas("Canvas", scene, 0, 10);
    parts.canvas = canvas;
    auto* canvasComponent = canvas->getComponent<Canvas>();
    // Added before any child is built, since the bars, popups and overlays below are all
    // registered on this controller.
    UIController* ui = canvas->addComponent<UIController>();
    parts.ui = ui;
    ui->canvas.push_back(canvasComponent);

    buildTopBar(canvas, parts, ui, pingpong);
    buildBottomBar(canvas, pingpong);

    ui->blackBG = W::stretched("BlackBG", canvas);
    // Starts fully transparent and ignores presses, so the layer neither tints the board nor
    // blocks input until something changes it.
    W::image(W::stretched("Dim", ui->blackBG), Color::rgb(0, 0, 0, 0))->raycastTarget = false;
    GameObject* frame = W::stretched("Frame", ui->blackBG);
    W::image(frame, Color::rgb(0, 0, 0, 0))->raycastTarget = false;
    frame->setActive(false);

    parts.startPanel = buildStartPanel(canvas, pingpong);
    ui->winPanel = buildWinPanel(canvas, pingpong);
    ui->lostPanel = buildLostPanel(canvas, pingpong);
    HubOverlays::build(canvas, ui);
    return parts;
}
