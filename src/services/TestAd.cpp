/*
 * Shows one simulated ad at a time on an overlay that awake builds once and that is then only
 * switched on and off. showAd stores the options and the end callback and fixes the end time;
 * update counts down, and the clock, an automatic end, the close button or a headless call all end
 * the ad through finish. The showing flag refuses a second ad and turns late close or watch calls
 * into no-ops.
 */
#include "services/TestAd.h"
#include "platform/core/SingleInstance.h"

#include <cmath>
#include <string>

#include "platform/ui/Button.h"
#include "platform/render/Canvas.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/ui/InputBlocker.h"
#include "platform/core/Log.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Text.h"
#include "platform/core/Time.h"
#include "presentation/HudWidgets.h"

namespace {
using W = HudWidgets;
}  // namespace

void TestAd::awake() {
    // A component that fails to claim the instance builds no overlay, so the other methods test
    // overlayObject and the labels for null.
    if (!claimInstance(instance, this)) return;
    buildOverlay();
}

void TestAd::onDestroy() {
    // Destroying a duplicate must not clear the pointer to the component in use.
    if (instance == this) instance = nullptr;
}

void TestAd::buildOverlay() {
    overlayObject = W::stretched("TestAdCanvas", gameObject());
    overlayObject->addComponent<Canvas>()->sortingOrder = 1000;  // above every scene's interface

    GameObject* backdrop = W::stretched("Backdrop", overlayObject);
    W::image(backdrop, Color::rgb(10, 10, 16, 240));
    backdrop->addComponent<InputBlocker>();

    titleText = W::label("Title", overlayObject, "Test Ad", {0, 300}, 84, {1000, 260});
    titleText->bold = true;
    countdownText = W::label("Countdown", overlayObject, "", {0, 0}, 80, {1000, 160});

    W::label("Caption", overlayObject, "Test ad", {0, -160}, 48, {1000, 100})->color = Color::rgb(170, 176, 200);

    GameObject* closeObject = W::boxed("CloseButton", overlayObject, {-40, -40}, {260, 120});
    auto* closeRect = closeObject->getComponent<RectTransform>();
    closeRect->anchorMin = closeRect->anchorMax = {1, 1};
    closeRect->pivot = {1, 1};
    W::image(closeObject, Color::rgb(200, 60, 60));
    closeObject->addComponent<Button>()->onClick.add([this](GameObject*) { close(); });
    W::label("Text", closeObject, "Close", {0, 0}, 56, {1000, 160});

    overlayObject->setActive(false);
}

bool TestAd::showAd(const Options& options, std::function<void(bool)> onEnd) {
    if (showing) return false;
    showing = true;
    currentTitle = options.title;
    autoEnd = options.autoEnd;
    endCallback = std::move(onEnd);
    endsAt = Time::realtimeSinceStartup + options.seconds;
    shownFrame = Time::frameCount;
    if (titleText) titleText->text = options.title;
    if (overlayObject) overlayObject->setActive(true);
    // Fills in the countdown at once, so the overlay does not appear with the text left from the
    // previous ad.
    update();
    return true;
}

bool TestAd::show(std::function<void()> onRewarded, std::function<void()> onClosed) {
    Options options;
    options.seconds = seconds;
    return showAd(options, [reward = std::move(onRewarded), closed = std::move(onClosed)](bool watched) {
        if (watched && reward) reward();
        if (!watched && closed) closed();
    });
}

float TestAd::remaining() const {
    return showing ? static_cast<float>(std::max(0.0, endsAt - Time::realtimeSinceStartup)) : 0.f;
}

void TestAd::update() {
    if (!showing) return;
    const float left = remaining();
    // Rounded up: 4.2 seconds left reads "5 s", and "0 s" appears only when the time is out.
    if (countdownText) countdownText->text = std::to_string(static_cast<int>(std::ceil(left))) + " s";
    // The frame test holds an automatic end back during the update call inside showAd, which runs
    // in the frame the ad appeared.
    if (autoEnd != AutoEnd::NONE && Time::frameCount > shownFrame) finish(autoEnd == AutoEnd::WATCHED);
    else if (left <= 0) finish(true);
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

void TestAd::finish(bool watched) {
    showing = false;
    currentTitle.clear();
    if (overlayObject) overlayObject->setActive(false);
    // Take the callback first: it may start the next ad.
    auto end = std::move(endCallback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly. Doing this
    // after the call would wipe the callback of an ad started inside it.
    endCallback = nullptr;
    try {
        if (end) end(watched);
    } catch (const std::exception& e) {
        Log::error(std::string("Test ad callback failed: ") + e.what());
    }
}
