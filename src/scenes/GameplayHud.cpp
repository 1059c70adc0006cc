#include "scenes/GameplayHud.h"

#include <string>

#include "art/ArtPaths.h"
#include "board/GameplayController.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputBlocker.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "presentation/UIController.h"
#include "scenes/HudWidgets.h"
#include "scenes/SpinPanels.h"

namespace {
using W = HudWidgets;

GameplayController* board() { return GameplayController::instance; }
UIController* hud() { return UIController::instance; }

/// A count text with its icon as child 0 (shown once the count-up ends).
void rewardText(GameObject* content, const char* name, const char* icon, Vector2 at) {
    Text* t = W::label(name, content, "0", at, 64, {400, 100});
    GameObject* iconObject = W::boxed("Icon", t->gameObject(), {-170, 0}, {80, 80});
    W::image(iconObject, Color::white(), ArtPaths::icon(icon));
    iconObject->setActive(false);
}

void buildTopBar(GameObject* canvas, GameplayHudParts& parts, UIController* ui) {
    GameObject* bar = W::boxed("TopBar", canvas, {0, 880}, {1080, 160});
    ui->levelGameplayText = W::label("LevelText", bar, "Level 1 - 1", {0, 30}, 52);
    parts.bloodGameobject = W::boxed("Blood", bar, {0, -40}, {420, 40});
    GameObject* track = W::boxed("Bar", parts.bloodGameobject, {0, 0}, {420, 40});
    W::image(track, Color::rgb(60, 20, 20));
    GameObject* fill = W::stretched("Fill", track);
    Image* fillImage = W::image(fill, Color::rgb(230, 60, 60));
    fillImage->filled = true;
    fillImage->raycastTarget = false;
    W::label("Text", parts.bloodGameobject, "10/10", {0, 0}, 34, {420, 40});
    ui->diamondText = W::label("Gold", bar, "0", {-380, 30}, 44, {240, 80});
    ui->gearText = W::label("Gear", bar, "0", {-380, -30}, 44, {240, 80});
    parts.pauseButton = W::button("PauseButton", bar, "II", {440, 20}, {120, 120}, "Blue", [](GameObject*) {
        GameplayController* gc = board();
        if (!gc || !gc->pausePanel || gc->isGameOver) return;
        gc->pausePanel->setActive(true);
        if (hud()) hud()->pause(true);
    });
}

void buildBottomBar(GameObject* canvas, GameplayHudParts& parts) {
    GameObject* bar = W::boxed("BottomBar", canvas, {0, -900}, {1080, 120});
    parts.ballCount = W::label("BallCount", bar, "0", {-380, 0}, 48, {200, 100});
    W::button("SpeedUpButton", bar, ">>", {400, 0}, {160, 100}, "Orange", [](GameObject*) {
        if (board()) board()->increaseSpeed();
    });
}

void buildItemPanel(GameObject* canvas, UIController* ui) {
    ui->itemPanel = W::boxed("ItemPanel", canvas, {0, -780}, {1080, 120});
    W::boxed("Items", ui->itemPanel, {-200, 0}, {600, 120});
    GameObject* skillBar = W::boxed("SkillBar", ui->itemPanel, {300, 0}, {400, 120});
    GameObject* frame = W::boxed("Frame", skillBar, {0, 0}, {400, 120});
    W::boxed("Title", frame, {0, 50}, {400, 20});
    GameObject* holder = W::boxed("Holder", frame, {0, 0}, {400, 100});
    GameObject* badges = W::boxed("Badges", holder, {0, 0}, {400, 100});
    for (int b = 0; b < 5; ++b) {
        GameObject* badge = W::boxed("Badge" + std::to_string(b), badges, {-160.f + 80.f * static_cast<float>(b), 0}, {72, 72});
        for (int s = 0; s < 17; ++s) {
            GameObject* icon = W::stretched(std::to_string(s), badge);
            W::image(icon, Color::white(), ArtPaths::skillSpin(s))->raycastTarget = false;
            icon->setActive(false);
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
        W::label("Describe", kind, "", {0, -200}, 40, {720, 200});
        kind->setActive(false);
    }
    tus->setActive(false);
    return tus;
}

GameObject* buildPausePanel(GameObject* canvas) {
    GameObject* popup = W::popup("PausePanel", canvas, {700, 600});
    GameObject* content = popup->child(0);
    W::label("Title", content, "Paused", {0, 200}, 72);
    W::button("Resume", content, "Resume", {0, 20}, {400, 120}, "Green", [](GameObject*) {
        if (hud()) hud()->resumeButton();
    });
    W::button("Menu", content, "Menu", {0, -160}, {400, 120}, "Grey", [](GameObject*) {
        if (hud()) hud()->menuPauseButton();
    });
    return popup;
}

GameObject* buildWinPanel(GameObject* canvas) {
    GameObject* popup = W::popup("WinPanel", canvas, {900, 1200});
    GameObject* content = popup->child(0);
    GameObject* stars = W::boxed("Stars", content, {0, 440}, {600, 160});
    for (int i = 0; i < 3; ++i) {
        GameObject* star = W::boxed("Star", stars, {-180.f + 180.f * static_cast<float>(i), 0}, {150, 150});
        W::image(star, Color::white(), ArtPaths::icon("StarFull"));
        star->setActive(false);
    }
    W::label("LevelText", content, "Level - 1", {0, 280}, 64);
    rewardText(content, "GoldText", "GoldCoin", {0, 140});
    rewardText(content, "GearText", "Gear", {0, 20});
    W::button("X2Gold", content, "x2 Gold", {0, -130}, {460, 120}, "Orange", [](GameObject* g) {
        if (board()) board()->x2Gold(g);
    });
    W::button("Next", content, "Next", {0, -290}, {400, 120}, "Green", [](GameObject*) {
        if (hud()) hud()->nextEndGameButton();
    });
    W::button("Replay", content, "Replay", {-220, -450}, {360, 110}, "Blue", [](GameObject*) {
        if (hud()) hud()->replayEndGameButton();
    });
    W::button("Home", content, "Home", {220, -450}, {360, 110}, "Grey", [](GameObject*) {
        if (hud()) hud()->menuEndGameButton();
    });
    return popup;
}

GameObject* buildLostPanel(GameObject* canvas) {
    GameObject* popup = W::popup("LostPanel", canvas, {900, 1100});
    GameObject* content = popup->child(0);
    W::label("Title", content, "Level Failed", {0, 400}, 72);
    W::label("LevelText", content, "Level - 1", {0, 280}, 56);
    rewardText(content, "GoldText", "GoldCoin", {0, 140});
    rewardText(content, "GearText", "Gear", {0, 20});
    W::button("X2Gold", content, "x2 Gold", {0, -130}, {460, 120}, "Orange", [](GameObject* g) {
        if (board()) board()->x2GoldLost(g);
    });
    W::button("Replay", content, "Replay", {-220, -330}, {360, 110}, "Blue", [](GameObject*) {
        if (hud()) hud()->replayEndGameButton();
    });
    W::button("Home", content, "Home", {220, -330}, {360, 110}, "Grey", [](GameObject*) {
        if (hud()) hud()->menuEndGameButton();
    });
    return popup;
}

GameObject* buildDeadPanel(GameObject* canvas) {
    GameObject* popup = W::popup("DeadPanel", canvas, {800, 800});
    GameObject* content = popup->child(0);
    W::label("LevelText", content, "Level - 1", {0, 260}, 60);
    W::button("Continue", content, "Continue (video)", {0, 0}, {560, 140}, "Green", [](GameObject*) {
        if (board()) board()->continueAds();
    });
    W::button("NoThanks", content, "No thanks", {0, -220}, {400, 110}, "Grey", [](GameObject*) {
        if (!board()) return;
        if (hud() && hud()->deadPanel) hud()->deadPanel->setActive(false);
        board()->notContinue();
    });
    return popup;
}
}  // namespace

GameplayHudParts GameplayHud::build(Scene& scene) {
    GameplayHudParts parts;
    GameObject* canvas = GameObject::create("Canvas", scene);
    parts.canvas = canvas;
    auto* rect = canvas->addComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    auto* canvasComponent = canvas->addComponent<Canvas>();
    canvasComponent->sortingOrder = 10;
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

    ui->noticationTextPanel = W::boxed("NoticationPanel", canvas, {0, 300}, {900, 140});
    W::image(ui->noticationTextPanel, Color::rgb(20, 20, 30, 220));
    ui->noticationTextPanel->addComponent<Button>()->onClick.add([](GameObject* g) { g->setActive(false); });
    ui->noticationText = W::label("Text", ui->noticationTextPanel, "", {0, 0}, 48);
    ui->noticationTextPanel->setActive(false);

    ui->loadingScenePanel = W::stretched("LoadingScenePanel", canvas);
    W::image(W::stretched("Backdrop", ui->loadingScenePanel), Color::rgb(24, 26, 48));
    GameObject* progress = W::boxed("Progress", ui->loadingScenePanel, {0, 0}, {600, 120});
    W::label("Percent", progress, "0%", {0, 0}, 64);
    ui->loadingScenePanel->setActive(false);

    ui->notRaycast = W::stretched("NotRaycast", canvas);
    W::image(ui->notRaycast, Color::rgb(0, 0, 0, 0));
    ui->notRaycast->addComponent<InputBlocker>();
    ui->notRaycast->setActive(false);
    return parts;
}
