#include "services/TestAd.h"

#include <cmath>
#include <string>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputBlocker.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace {
RectTransform* place(GameObject* g, Vector2 position, Vector2 size) {
    auto* rect = g->addComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}
Text* label(GameObject* parent, const char* name, const char* text, Vector2 position, int fontSize) {
    GameObject* g = GameObject::create(name, parent);
    place(g, position, {1000, 160});
    auto* t = g->addComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = Color::white();
    return t;
}
}  // namespace

void TestAd::awake() {
    if (instance && instance != this) {
        GameObject::destroy(gameObject());
        return;
    }
    instance = this;
    buildOverlay();
}

void TestAd::onDestroy() {
    if (instance == this) instance = nullptr;
}

void TestAd::buildOverlay() {
    overlayObject = GameObject::create("TestAdCanvas", gameObject());
    auto* rect = overlayObject->addComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    auto* canvas = overlayObject->addComponent<Canvas>();
    canvas->sortingOrder = 1000;  // above every scene's interface

    GameObject* backdrop = GameObject::create("Backdrop", overlayObject);
    auto* full = backdrop->addComponent<RectTransform>();
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    full->sizeDelta = {0, 0};
    backdrop->addComponent<Image>()->color = Color::rgb(10, 10, 16, 240);
    backdrop->addComponent<InputBlocker>();

    label(overlayObject, "Title", "Test Ad", {0, 300}, 110)->bold = true;
    countdownText = label(overlayObject, "Countdown", "", {0, 0}, 80);

    GameObject* closeObject = GameObject::create("CloseButton", overlayObject);
    auto* closeRect = closeObject->addComponent<RectTransform>();
    closeRect->anchorMin = closeRect->anchorMax = {1, 1};
    closeRect->pivot = {1, 1};
    closeRect->anchoredPosition = {-40, -40};
    closeRect->sizeDelta = {260, 120};
    closeObject->addComponent<Image>()->color = Color::rgb(200, 60, 60);
    closeObject->addComponent<Button>()->onClick.add([this](GameObject*) { close(); });
    label(closeObject, "Text", "Close", {0, 0}, 56);

    overlayObject->setActive(false);
}

bool TestAd::show(std::function<void()> onRewarded, std::function<void()> onClosed) {
    if (showing) return false;
    showing = true;
    rewardedCallback = std::move(onRewarded);
    closedCallback = std::move(onClosed);
    endsAt = Time::realtimeSinceStartup + seconds;
    if (overlayObject) overlayObject->setActive(true);
    update();
    return true;
}

float TestAd::remaining() const {
    return showing ? static_cast<float>(std::max(0.0, endsAt - Time::realtimeSinceStartup)) : 0.f;
}

void TestAd::update() {
    if (!showing) return;
    const float left = remaining();
    if (countdownText) countdownText->text = std::to_string(static_cast<int>(std::ceil(left))) + " s";
    if (left <= 0) finish(true);
}

bool TestAd::watchToEnd() {
    if (!showing) return false;
    finish(true);
    return true;
}

bool TestAd::close() {
    if (!showing) return false;
    finish(false);
    return true;
}

void TestAd::finish(bool rewarded) {
    showing = false;
    if (overlayObject) overlayObject->setActive(false);
    // Take the callbacks first: a callback may start the next video.
    auto reward = std::move(rewardedCallback);
    auto closed = std::move(closedCallback);
    rewardedCallback = nullptr;
    closedCallback = nullptr;
    try {
        if (rewarded && reward) reward();
        if (!rewarded && closed) closed();
    } catch (const std::exception& e) {
        Log::error(std::string("Test ad callback failed: ") + e.what());
    }
}
