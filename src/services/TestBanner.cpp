/*
 * Keeps a single strip at the bottom of the screen and relabels it for whichever network showed a
 * banner last. The network name doubles as the state: show overwrites it, hide clears it only for
 * the matching name, and an empty name means no banner.
 */
#include "services/TestBanner.h"

#include "platform/core/GameObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Text.h"
#include "presentation/HudWidgets.h"

namespace {
using W = HudWidgets;
}  // namespace

void TestBanner::awake() {
    if (!claimInstance(instance, this)) return;
    canvasObject = W::stretched("TestBannerCanvas", gameObject());
    canvasObject->addComponent<Canvas>()->sortingOrder = 900;
    stripObject = GameObject::create("Strip", canvasObject);
    auto* rect = stripObject->addComponent<RectTransform>();
    // The anchors span the bottom edge from x 0 to 1, so a width delta of 0 gives full width while
    // the height is 150.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 0};
    rect->pivot = {0.5f, 0};
    rect->sizeDelta = {0, height};
    W::image(stripObject, Color::rgb(32, 36, 44, 235))->raycastTarget = false;
    caption = W::label("Text", stripObject, "", {0, 0}, 52, {1000, height});
    // The small "Ad" mark banners carry, at the strip's left end.
    GameObject* mark = W::boxed("AdMark", stripObject, {-480, 0}, {80, 56});
    W::image(mark, Color::rgb(250, 196, 64))->raycastTarget = false;
    W::label("Text", mark, "Ad", {0, 0}, 36, {80, 56})->color = Color::rgb(40, 30, 10);
    stripObject->setActive(false);
}

void TestBanner::onDestroy() {
    if (instance == this) instance = nullptr;
}

void TestBanner::show(const std::string& name) {
    network = name;
    if (caption) caption->text = name + " banner";
    if (stripObject) stripObject->setActive(true);
}

void TestBanner::hide(const std::string& name) {
    // When a second network has replaced the first one's banner, a late hide from the first
    // changes nothing.
    if (network != name) return;
    network.clear();
    if (stripObject) stripObject->setActive(false);
}
