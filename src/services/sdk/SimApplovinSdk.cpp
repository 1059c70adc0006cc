/*
 * Turns the events of two ad units and a banner into text messages for one receiver. Events are
 * appended to the outbox, and tick empties it after advancing the units, so what a unit reports
 * during a tick goes out in that same tick.
 */
#include "services/sdk/SimApplovinSdk.h"

#include "platform/core/Log.h"

SimApplovinSdk::SimApplovinSdk(const SimulatedAdSettings* settings)
    : interstitial("AppLovin interstitial", settings, 201), rewarded("AppLovin rewarded video", settings, 202),
      banner("AppLovin", settings, 203) {
    interstitial.onLoaded = [this] { post("LOADEDINTER"); };
    interstitial.onLoadFailed = [this](const std::string&) { post("LOADINTERFAILED"); };
    rewarded.onLoaded = [this] { post("LOADEDREWARDED"); };
    rewarded.onLoadFailed = [this](const std::string&) { post("LOADREWARDEDFAILED"); };
    banner.onLoaded = [this] {
        banner.show();
        post("LOADEDBANNER");
    };
    banner.onLoadFailed = [this](const std::string&) { post("LOADBANNERFAILED"); };
}

// setSdkKey has to come first: with an 85-character key initialized stays false, and the load
// calls then do nothing.
void SimApplovinSdk::initializeSdk() {
    // An SDK key has 86 characters; a wrong one leaves the SDK unable to serve.
    initialized = sdkKey.size() == 86;
    if (!initialized) Log::warning("AppLovin: the SDK key is not 86 characters; no ads");
}

void SimApplovinSdk::preloadInterstitial() {
    if (initialized) interstitial.load();
}

void SimApplovinSdk::loadRewarded() {
    if (initialized) rewarded.load();
}

bool SimApplovinSdk::showInterstitial() {
    if (!interstitial.show([this](bool) { post("HIDDENINTER"); })) return false;
    post("DISPLAYEDINTER");
    return true;
}

bool SimApplovinSdk::showRewarded() {
    return rewarded.show([this](bool watched) {
        // A video closed early posts only HIDDENREWARDED; a watched one posts the approval before
        // it.
        if (watched) post("REWARDAPPROVEDINFO|1");
        post("HIDDENREWARDED");
    });
}

void SimApplovinSdk::showBanner(int) {
    if (!initialized) return;
    // A loaded banner appears at once. Otherwise a load starts unless one is already running, and
    // the onLoaded handler shows the banner.
    if (banner.isLoaded()) {
        banner.show();
    } else if (!bannerRequested || !banner.isLoading()) {
        bannerRequested = true;
        banner.load();
    }
}

void SimApplovinSdk::tick(double now) {
    interstitial.tick(now);
    rewarded.tick(now);
    banner.tick(now);
    while (!outbox.empty()) {
        // Taken off the queue before the receiver runs, so a message it causes, such as
        // DISPLAYEDINTER from a show call, is delivered in this same loop.
        std::string message = std::move(outbox.front());
        outbox.pop_front();
        if (onMessage) onMessage(message);
    }
}
