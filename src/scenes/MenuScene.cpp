#include "scenes/MenuScene.h"

#include <string>

#include "foundation/DontDestroyOnload.h"
#include "foundation/SaveGame.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "scenes/HudWidgets.h"
#include "scenes/MenuMusic.h"

namespace {
using W = HudWidgets;

// Until the level select exists, the menu offers the furthest unlocked level, as its play button will.
int furthestLevel() { return SaveGame::instance ? SaveGame::instance->getKey("LevelCampaign", 0) : 0; }

void play(GameObject*) {
    if (!DontDestroyOnload::instance) return;
    DontDestroyOnload::instance->level = furthestLevel();
    Engine::current().scenes().loadSceneAsync("Gameplay");
}
}  // namespace

void MenuScene::build(Scene& scene) {
    GameObject* canvasObject = GameObject::create("Canvas", scene);
    auto* rect = canvasObject->addComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    canvasObject->addComponent<Canvas>()->matchWidthOrHeight = 0.5f;
    canvasObject->addComponent<MenuMusic>();
    W::image(W::stretched("Backdrop", canvasObject), Color::rgb(24, 26, 48))->raycastTarget = false;

    GameObject* title = GameObject::create("Title", canvasObject);
    auto* titleRect = title->addComponent<RectTransform>();
    titleRect->anchoredPosition = {0, 600};
    titleRect->sizeDelta = {900, 200};
    auto* text = title->addComponent<Text>();
    text->text = "Zintaro";
    text->fontSize = 120;
    text->bold = true;

    W::label("LevelText", canvasObject, "Level " + std::to_string(furthestLevel() + 1), {0, 0}, 64);
    W::button("PlayButton", canvasObject, "Play", {0, -250}, {520, 180}, "Green", play);
}
