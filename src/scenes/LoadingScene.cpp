#include "scenes/LoadingScene.h"
#include "scenes/SoundObject.h"

#include "foundation/DontDestroyOnload.h"
#include "foundation/Loading.h"
#include "foundation/Mode.h"
#include "foundation/SaveGame.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "services/BridgeController.h"
#include "services/TestAd.h"

namespace {
RectTransform* stretch(GameObject* g) {
    auto* rect = g->addComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    return rect;
}

RectTransform* box(GameObject* g, Vector2 position, Vector2 size) {
    auto* rect = g->addComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

Text* label(GameObject* parent, const char* objectName, const char* text, Vector2 position, int fontSize) {
    GameObject* g = GameObject::create(objectName, parent);
    box(g, position, {900, 160});
    auto* t = g->addComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = Color::white();
    return t;
}
}  // namespace

void LoadingScene::build(Scene& scene) {
    GameObject* canvasObject = GameObject::create("Canvas", scene);
    stretch(canvasObject);
    auto* canvas = canvasObject->addComponent<Canvas>();
    canvas->matchWidthOrHeight = 0.5f;

    GameObject* panel = GameObject::create("LoadingPanel", canvasObject);
    stretch(panel);
    auto* backdrop = panel->addComponent<Image>();
    backdrop->color = Color::rgb(24, 26, 48);

    label(panel, "Title", "Zintaro", {0, 300}, 120)->bold = true;

    GameObject* bar = GameObject::create("ProgressBar", panel);
    box(bar, {0, -200}, {800, 60});
    bar->addComponent<Image>()->color = Color::rgb(60, 64, 96);

    GameObject* fillObject = GameObject::create("Fill", bar);
    stretch(fillObject);
    auto* fill = fillObject->addComponent<Image>();
    fill->color = Color::rgb(255, 196, 64);
    fill->filled = true;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;

    label(panel, "LoadingText", "Loading...", {0, -320}, 48);
    panel->setActive(false);

    auto* loading = canvasObject->addComponent<Loading>();
    loading->loadingPanel = panel;

    buildPersistent(scene);
}

GameObject* LoadingScene::buildPersistent(Scene& scene) {
    GameObject* g = GameObject::create("DontDestroyOnload", scene);
    g->addComponent<DontDestroyOnload>();
    g->addComponent<SaveGame>();
    g->addComponent<Mode>();
    g->addComponent<BridgeController>();
    g->addComponent<TestAd>();
    buildSoundObject(scene);
    return g;
}
