#include "scenes/MenuScene.h"

#include <string>

#include "foundation/DontDestroyOnload.h"
#include "foundation/SaveGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "presentation/HudWidgets.h"
#include "scenes/MenuModes.h"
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
    GameObject* canvasObject = W::rootCanvas("Canvas", scene, 0.5f);
    canvasObject->addComponent<MenuMusic>();
    W::image(W::stretched("Backdrop", canvasObject), Color::rgb(24, 26, 48))->raycastTarget = false;

    W::label("Title", canvasObject, "Zintaro", {0, 600}, 120, {900, 200})->bold = true;

    W::label("LevelText", canvasObject, "Level " + std::to_string(furthestLevel() + 1), {0, 0}, 64);
    W::button("PlayButton", canvasObject, "Play", {0, -250}, {520, 180}, "Green", play);
    buildModesEntry(canvasObject);
}
