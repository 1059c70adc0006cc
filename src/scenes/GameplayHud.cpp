#include "scenes/GameplayHud.h"

#include "scenes/HubOverlays.h"
#include "scenes/ShareButton.h"

#include <algorithm>
#include <functional>
#include <string>

#include "art/ArtPaths.h"
#include "art/BallArt.h"
#include "board/GameplayController.h"
#include "pieces/DestroyGameobject.h"
#include "platform/ui/Button.h"
#include "platform/render/Canvas.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/ui/InputBlocker.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Sprite.h"
#include "platform/render/Text.h"
#include "platform/core/Time.h"
#include "presentation/GapCollapse.h"
#include "presentation/PopupOffReceiver.h"
#include "presentation/PopupOpenAnimation.h"
#include "presentation/UIController.h"
#include "presentation/HudWidgets.h"
#include "scenes/RewardPopups.h"
#include "scenes/SpeedUpVisibility.h"
#include "scenes/SpinPanels.h"

namespace {
using W = HudWidgets;

GameplayController* board() { return GameplayController::instance; }
UIController* hud() { return UIController::instance; }

const Color barColour = Color::rgb(16, 18, 34);
const Color edgeColour = Color::rgb(120, 200, 255);
const Color goldColour = Color::rgb(255, 214, 90);

/// A count text. Child 0 is the glint the board shows once the count-up ends (inactive); child 1
/// the currency icon, always shown.
void rewardText(GameObject* content, const char* name, const char* iconName, Vector2 at) {
    Text* t = W::label(name, content, "0", at, 64, {400, 100});
    t->bold = true;
    GameObject* glint = W::boxed("Glint", t->gameObject(), {150, 20}, {70, 70});
    W::image(glint, Color::rgb(255, 240, 180), ArtPaths::effect("Spark"))->raycastTarget = false;
    glint->setActive(false);
    W::icon(t->gameObject(), "Icon", ArtPaths::icon(iconName), {-170, 0}, {80, 80});
}

/// Three empty star frames in one picture, the backing of the win panel's star row (the row's
/// children are the earned stars, switched by the board).
const Sprite* starSlots() {
    const std::string path = "Sprites/UI/StarSlots";
    if (const Sprite* s = SpriteLibrary::find(path)) return s;
    const Sprite* empty = SpriteLibrary::find(ArtPaths::icon("StarEmpty"));
    if (!empty) return nullptr;
    const int w = empty->image.width, h = empty->image.height;
    const int pitch = w * 6 / 5;
    PixelImage row(w + 2 * pitch, h);
    for (int k = 0; k < 3; ++k)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) row.at(k * pitch + x, y) = empty->image.at(x, y);
    return SpriteLibrary::add(path, std::move(row), empty->pixelsPerUnit);
}

void buildTopBar(GameObject* canvas, GameplayHudParts& parts, UIController* ui) {
    // 260 reference pixels: on a 9:16 screen the bar ends exactly at the board's top line (y 7.0),
    // hiding the rows that wait above it.
    GameObject* bar = W::boxed("TopBar", canvas, {0, 830}, {1080, 260});
    W::image(bar, barColour);
    ui->levelGameplayText = W::label("LevelText", bar, "Level 1 - 1", {0, 60}, 54, {520, 80});
    ui->levelGameplayText->bold = true;
    parts.bloodGameobject = W::boxed("Blood", bar, {20, -30}, {400, 44});
    GameObject* track = W::boxed("Bar", parts.bloodGameobject, {0, 0}, {400, 44});
    W::image(track, Color::rgb(70, 22, 30));
    GameObject* fill = W::stretched("Fill", track);
    Image* fillImage = W::image(fill, Color::rgb(235, 60, 75));
    fillImage->filled = true;
    fillImage->raycastTarget = false;
    Text* bloodText = W::label("Text", parts.bloodGameobject, "10/10", {0, 0}, 32, {400, 44});
    bloodText->bold = true;
    W::icon(parts.bloodGameobject, "Heart", ArtPaths::effect("Heart"), {-225, 0}, {70, 70});

    ui->diamondText = W::label("Gold", bar, "0", {-330, 50}, 46, {220, 70});
    ui->diamondText->alignment = Text::Align::Left;
    ui->diamondText->bold = true;
    ui->diamondText->color = goldColour;
    W::icon(ui->diamondText->gameObject(), "Icon", ArtPaths::icon("GoldCoin"), {-150, 0}, {64, 64});
    ui->gearText = W::label("Gear", bar, "0", {-330, -30}, 46, {220, 70});
    ui->gearText->alignment = Text::Align::Left;
    ui->gearText->bold = true;
    W::icon(ui->gearText->gameObject(), "Icon", ArtPaths::icon("Gear"), {-150, 0}, {64, 64});

    parts.pauseButton = W::iconButton("PauseButton", bar, "", "Pause", {450, 10}, {130, 130}, "Blue", [](GameObject*) {
        GameplayController* gc = board();
        if (!gc || !gc->pausePanel || gc->isGameOver) return;
        gc->pausePanel->setActive(true);
        if (hud()) hud()->pause(true);
    });
    GameObject* edge = W::boxed("Edge", bar, {0, -128}, {1080, 4});
    W::image(edge, edgeColour)->raycastTarget = false;
}

void buildBottomBar(GameObject* canvas, GameplayHudParts& parts) {
    // Above the bottom 150 pixels, which the ad banner takes once the tutorial is done.
    GameObject* bar = W::boxed("BottomBar", canvas, {0, -755}, {1080, 96});
    // Ball icon, then "x", then the count: the count's box starts right of the "x".
    parts.ballCount = W::label("BallCount", bar, "0", {-280, 0}, 52, {200, 80});
    parts.ballCount->alignment = Text::Align::Left;
    parts.ballCount->bold = true;
    W::icon(parts.ballCount->gameObject(), "Ball", ArtPaths::ball(0), {-190, 0}, {64, 64});
    Text* times = W::label("Times", parts.ballCount->gameObject(), "x", {-130, -2}, 40, {40, 60});
    times->color = Color::rgb(180, 190, 220);
    GameObject* speedUp = W::iconButton("SpeedUpButton", bar, "", "SpeedUp", {420, 0}, {180, 96}, "Orange", [](GameObject*) {
        if (board()) board()->increaseSpeed();
    });
    speedUp->setActive(false);
    bar->addComponent<SpeedUpVisibility>()->button = speedUp->weak();
}

/// One item button of the bar: 0 the count badge (its child 0 the count), 1 the badge shown when
/// none is left, 2 the icon. A press uses the item (useItem numbers them its own way).
void itemSlot(GameObject* items, int item, int useId) {
    const std::string name = ArtPaths::itemNames()[static_cast<size_t>(item)];
    GameObject* slot = W::boxed(name, items, {-225.f + 150.f * static_cast<float>(item), 0}, {130, 116});
    W::image(slot, Color::white(), ArtPaths::button("Blue"));
    slot->addComponent<Button>()->onClick.add([useId](GameObject*) {
        if (board()) board()->useItem(useId);
    });
    GameObject* count = W::boxed("Count", slot, {44, 38}, {58, 58});
    W::image(count, Color::white(), ArtPaths::effect("BallCountBadge"))->raycastTarget = false;
    W::label("Text", count, "0", {0, 2}, 32, {58, 58})->bold = true;
    GameObject* empty = W::boxed("Empty", slot, {44, 38}, {58, 58});
    W::image(empty, Color::rgb(120, 124, 140), ArtPaths::effect("BallCountBadge"))->raycastTarget = false;
    W::label("Text", empty, "0", {0, 2}, 32, {58, 58})->color = Color::rgb(200, 204, 220);
    count->setActive(false);
    W::icon(slot, "Icon", ArtPaths::item(name), {0, 0}, {92, 92});
}

void buildItemPanel(GameObject* canvas, UIController* ui) {
    ui->itemPanel = W::boxed("ItemPanel", canvas, {0, -665}, {1080, 120});
    GameObject* items = W::boxed("Items", ui->itemPanel, {-200, 0}, {600, 120});
    // Item order of the save and the shop; the ids are those of useItem.
    static constexpr int useIds[4] = {1, 0, 3, 2};
    for (int item = 0; item < 4; ++item) itemSlot(items, item, useIds[item]);
    GameObject* skillBar = W::boxed("SkillBar", ui->itemPanel, {300, 0}, {400, 120});
    GameObject* frame = W::boxed("Frame", skillBar, {0, 0}, {400, 120});
    W::boxed("Title", frame, {0, 50}, {400, 20});
    GameObject* holder = W::boxed("Holder", frame, {0, 0}, {400, 100});
    GameObject* badges = W::boxed("Badges", holder, {0, 0}, {400, 100});
    for (int b = 0; b < 5; ++b) {
        GameObject* badge = W::boxed("Badge" + std::to_string(b), badges, {-172.f + 86.f * static_cast<float>(b), 0}, {84, 84});
        for (int s = 0; s < 17; ++s) {
            GameObject* skillIcon = W::stretched(std::to_string(s), badge);
            W::image(skillIcon, Color::white(), ArtPaths::skillBadge(s))->raycastTarget = false;
            // The tag ("7x7", "5") as text on a pill: baked into the picture it would be a few
            // pixels tall at badge size.
            if (const std::string tag = BallArt::skillLabel(s); !tag.empty()) {
                GameObject* pill = W::boxed("Tag", skillIcon, {12, -26}, {18.f + 16.f * static_cast<float>(tag.size()), 34});
                W::image(pill, Color::rgb(230, 74, 25), ArtPaths::button("Red"))->raycastTarget = false;
                Text* t = W::label("Text", pill, tag, {0, 0}, 26, {120, 34});
                t->bold = true;
            }
            skillIcon->setActive(false);
        }
        badge->setActive(false);
    }
}

GameObject* buildTusBrick(GameObject* canvas) {
    GameObject* tus = W::stretched("TusBrick", canvas);
    W::image(tus, Color::rgb(0, 0, 0, 160));
    tus->addComponent<Button>()->onClick.add([](GameObject* g) { g->setActive(false); });
    for (int type = 0; type < 26; ++type) {
        if (type == 21) continue;
        GameObject* kind = W::boxed(std::to_string(type), tus, {0, 0}, {800, 700});
        W::image(kind, Color::white(), ArtPaths::panel())->raycastTarget = false;
        W::label("Name", kind, "", {0, 240}, 64);
        GameObject* picture = W::boxed("Picture", kind, {0, 40}, {240, 240});
        W::image(picture, Color::white(), ArtPaths::brick(type, 0))->raycastTarget = false;
        W::label("Describe", kind, "", {0, -150}, 40, {720, 160});
        // "Got it" closes the whole announcement through the kind's switch (its parent is tusBrick).
        auto* close = kind->addComponent<DestroyGameobject>();
        W::button("GotIt", kind, "Got it", {0, -270}, {340, 100}, "Green",
                  [close = Weak<Component>(close)](GameObject*) {
                      if (auto* c = static_cast<DestroyGameobject*>(close.get())) c->setActive();
                  });
        kind->setActive(false);
    }
    tus->setActive(false);
    return tus;
}

/// A popup whose panel grows in each time it is shown; when a closer has shrunk the panel the
/// whole popup (backdrop included) is hidden.
GameObject* animatedPopup(const char* name, GameObject* canvas, Vector2 size,
                          PopupOpenAnimation::Kind kind = PopupOpenAnimation::Kind::Scale) {
    GameObject* popup = W::popup(name, canvas, size);
    popup->child(0)->addComponent<PopupOpenAnimation>()->kind = kind;
    popup->child(0)->addComponent<PopupOffReceiver>()->popup = popup->weak();
    return popup;
}

/// Once used, the double-gold button hides; the panel closes up around where it was.
void closeGapOf(GameObject* content, const char* child, float gap) {
    auto* collapse = content->addComponent<GapCollapse>();
    collapse->watched = content->find(child)->weak();
    collapse->gap = gap;
}

/// A title on a ribbon at the top edge of a panel (added after the panel's indexed children).
void ribbon(GameObject* content, const std::string& title, float y, const std::string& colour) {
    GameObject* r = W::boxed("Ribbon", content, {0, y}, {620, 130});
    W::image(r, Color::white(), ArtPaths::button(colour))->raycastTarget = false;
    Text* t = W::label("Text", r, title, {0, 4}, 60, {620, 130});
    t->bold = true;
}

GameObject* buildPausePanel(GameObject* canvas) {
    GameObject* popup = animatedPopup("PausePanel", canvas, {700, 640}, PopupOpenAnimation::Kind::Pause);
    GameObject* content = popup->child(0);
    W::label("Title", content, "Paused", {0, 190}, 76)->bold = true;
    W::iconButton("Resume", content, "Resume", "Play", {0, 20}, {440, 130}, "Green", [](GameObject*) {
        if (hud()) hud()->resumeButton();
    });
    W::iconButton("Menu", content, "Menu", "Home", {0, -170}, {440, 130}, "Grey", [](GameObject*) {
        if (hud()) hud()->menuPauseButton();
    });
    buildShareButton(content, {270, 240}, {100, 100});
    return popup;
}

GameObject* buildWinPanel(GameObject* canvas) {
    GameObject* popup = animatedPopup("WinPanel", canvas, {900, 1250});
    GameObject* content = popup->child(0);
    GameObject* stars = W::boxed("Stars", content, {0, 380}, {509, 150});
    if (const Sprite* slots = starSlots()) W::image(stars, Color::white())->sprite = slots;
    for (int i = 0; i < 3; ++i) {
        GameObject* star = W::boxed("Star", stars, {-180.f + 180.f * static_cast<float>(i), 0}, {150, 150});
        W::image(star, Color::white(), ArtPaths::icon("StarFull"));
        star->setActive(false);
    }
    W::label("LevelText", content, "Level - 1", {0, 250}, 60)->bold = true;
    rewardText(content, "GoldText", "GoldCoin", {0, 130});
    rewardText(content, "GearText", "Gear", {0, 20});
    W::iconButton("X2Gold", content, "x2 Gold", "Video", {0, -130}, {480, 130}, "Orange", [](GameObject* g) {
        if (board()) board()->x2Gold(g);
    });
    W::iconButton("Next", content, "Next", "Next", {0, -290}, {440, 130}, "Green", [](GameObject*) {
        if (hud()) hud()->nextEndGameButton();
    });
    W::iconButton("Replay", content, "Replay", "Replay", {-190, -460}, {340, 120}, "Blue", [](GameObject*) {
        if (hud()) hud()->replayEndGameButton();
    });
    W::iconButton("Home", content, "Home", "Home", {190, -460}, {340, 120}, "Grey", [](GameObject*) {
        if (hud()) hud()->menuEndGameButton();
    });
    ribbon(content, "Level Complete!", 560, "Green");
    closeGapOf(content, "X2Gold", 160);
    buildShareButton(content, {372, 552});
    return popup;
}

GameObject* buildLostPanel(GameObject* canvas) {
    GameObject* popup = animatedPopup("LostPanel", canvas, {900, 1150});
    GameObject* content = popup->child(0);
    W::label("Title", content, "Out of blood", {0, 300}, 56)->color = Color::rgb(255, 150, 150);
    W::label("LevelText", content, "Level - 1", {0, 210}, 56)->bold = true;
    rewardText(content, "GoldText", "GoldCoin", {0, 90});
    rewardText(content, "GearText", "Gear", {0, -20});
    W::iconButton("X2Gold", content, "x2 Gold", "Video", {0, -170}, {480, 130}, "Orange", [](GameObject* g) {
        if (board()) board()->x2GoldLost(g);
    });
    W::iconButton("Replay", content, "Replay", "Replay", {-190, -370}, {340, 120}, "Blue", [](GameObject*) {
        if (hud()) hud()->replayEndGameButton();
    });
    W::iconButton("Home", content, "Home", "Home", {190, -370}, {340, 120}, "Grey", [](GameObject*) {
        if (hud()) hud()->menuEndGameButton();
    });
    ribbon(content, "Level Failed", 510, "Red");
    closeGapOf(content, "X2Gold", 200);
    GameObject* heart = W::icon(content, "BrokenHeart", ArtPaths::effect("Heart"), {0, 400}, {110, 110});
    heart->getComponent<Image>()->color = Color::rgb(120, 110, 130);
    return popup;
}

GameObject* buildDeadPanel(GameObject* canvas) {
    GameObject* popup = animatedPopup("DeadPanel", canvas, {820, 900});
    GameObject* content = popup->child(0);
    W::label("LevelText", content, "Level - 1", {0, 250}, 56)->bold = true;
    W::iconButton("Continue", content, "Continue", "Video", {0, -130}, {560, 150}, "Green", [](GameObject*) {
        if (board()) board()->continueAds();
    });
    W::iconButton("NoThanks", content, "No thanks", "Close", {0, -320}, {420, 120}, "Grey", [](GameObject*) {
        if (!board()) return;
        // The offer shrinks away (0.4 s) before the lost panel comes up (0.5 s).
        if (hud() && hud()->deadPanel) hud()->popupScaleOff(hud()->deadPanel->child(0));
        board()->notContinue();
    });
    ribbon(content, "Continue?", 460, "Orange");
    W::icon(content, "Heart", ArtPaths::effect("Heart"), {0, 80}, {200, 200});
    W::label("Offer", content, "Watch a video to refill your blood", {0, -30}, 36, {700, 80})->color =
        Color::rgb(200, 210, 240);
    return popup;
}
}  // namespace

GameplayHudParts GameplayHud::build(Scene& scene) {
    GameplayHudParts parts;
    GameObject* canvas = W::rootCanvas("Canvas", scene, 0, 10);
    parts.canvas = canvas;
    auto* canvasComponent = canvas->getComponent<Canvas>();
    UIController* ui = canvas->addComponent<UIController>();
    parts.ui = ui;
    ui->canvas.push_back(canvasComponent);

    buildTopBar(canvas, parts, ui);
    buildBottomBar(canvas, parts);
    buildItemPanel(canvas, ui);
    parts.tusBrick = buildTusBrick(canvas);

    ui->blackBG = W::stretched("BlackBG", canvas);
    W::image(W::stretched("Dim", ui->blackBG), Color::rgb(0, 0, 0, 0))->raycastTarget = false;
    GameObject* frame = W::stretched("Frame", ui->blackBG);
    W::image(frame, Color::rgb(0, 0, 0, 0))->raycastTarget = false;
    frame->setActive(false);

    parts.pausePanel = buildPausePanel(canvas);
    ui->winPanel = buildWinPanel(canvas);
    ui->lostPanel = buildLostPanel(canvas);
    ui->deadPanel = buildDeadPanel(canvas);
    buildSkillSpinPanel(canvas);
    ui->StarSpinPanel = buildStarSpinPanel(canvas);
    buildRewardPopups(canvas, ui);

    HubOverlays::build(canvas, ui);
    return parts;
}
