#include "scenes/MenuScene.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

void MenuScene::build(Scene& scene) {
    GameObject* canvasObject = GameObject::create("Canvas", scene);
    auto* rect = canvasObject->addComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    canvasObject->addComponent<Canvas>()->matchWidthOrHeight = 0.5f;

    GameObject* title = GameObject::create("Title", canvasObject);
    auto* titleRect = title->addComponent<RectTransform>();
    titleRect->anchoredPosition = {0, 600};
    titleRect->sizeDelta = {900, 200};
    auto* text = title->addComponent<Text>();
    text->text = "Zintaro";
    text->fontSize = 120;
    text->bold = true;
}
