/*
 * Maps the calls and events of an ad SDK onto two full-screen slots and one banner slot. init
 * opens the gate that the load methods check, and no load moves forward or reports until the owner
 * calls tick. Slot results pass through lambdas that look up the public callbacks when they fire,
 * so these may be assigned after construction.
 */
#include "services/sdk/SimIronSdk.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

SimIronSdk::SimIronSdk(const SimulatedAdSettings* settings)
    : interstitial("ironSource interstitial", settings, 401), rewarded("ironSource rewarded video", settings, 402),
      banner("ironSource", settings, 403) {
    // A failed rewarded load is retried by the SDK itself, as ironSource keeps a video available.
    rewarded.onLoadFailed = [this](const std::string&) { rewarded.load(); };
    banner.onLoaded = [this] { if (onBannerAdLoaded) onBannerAdLoaded(); };
    banner.onLoadFailed = [this](const std::string& e) { if (onBannerAdLoadFailed) onBannerAdLoadFailed(e); };
}

void SimIronSdk::init(const std::string& appKey) {
    // Length and content both count: "not-hex!" has 8 characters but fails at its first letter.
    const bool hex = appKey.size() == 8 && std::all_of(appKey.begin(), appKey.end(), [](unsigned char c) { return std::isxdigit(c); });
    if (!hex) {
        Log::warning("ironSource: the app key is not 8 hexadecimal characters; no ads");
        return;
    }
    initialized = true;
    rewarded.load();
}

void SimIronSdk::onApplicationPause(bool p) {
    paused = p;
    interstitial.setPaused(p);
    rewarded.setPaused(p);
    banner.setPaused(p);
}

void SimIronSdk::loadInterstitial() {
    if (initialized) interstitial.load();
}

bool SimIronSdk::showInterstitial() {
    return interstitial.show([this](bool) { if (onInterstitialAdClosed) onInterstitialAdClosed(); });
}

bool SimIronSdk::showRewardedVideo() {
    return rewarded.show([this](bool watched) {
        if (watched && onRewardedVideoAdRewarded) onRewardedVideoAdRewarded();
        if (onRewardedVideoAdClosed) onRewardedVideoAdClosed();
        // The slot is already IDLE when this lambda runs, so the load is accepted; it comes last,
        // after the game has heard reward and then close.
        rewarded.load();
    });
}

void SimIronSdk::loadBanner() {
    if (initialized) banner.load();
}

void SimIronSdk::tick(double now) {
    interstitial.tick(now);
    rewarded.tick(now);
    banner.tick(now);
}
