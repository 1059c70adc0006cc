/*
 * Keeps two full-screen slots filled and finds them by placement name. initialize checks the game
 * id and starts both loads, which then advance through tick. A failed load starts the next one at
 * once, and a finished ad does so before the listener hears its result.
 */
#include "services/sdk/SimUnityAdsSdk.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

SimUnityAdsSdk::SimUnityAdsSdk(const SimulatedAdSettings* settings)
    : interstitial("Unity Ads interstitial", settings, 501), rewarded("Unity Ads rewarded video", settings, 502) {
    // Unity Ads keeps its placements filled: a failed load is tried again.
    interstitial.onLoadFailed = [this](const std::string&) { interstitial.load(); };
    rewarded.onLoadFailed = [this](const std::string&) { rewarded.load(); };
}

void SimUnityAdsSdk::setPlacements(const std::string& inter, const std::string& reward) {
    interstitialPlacement = inter;
    rewardedPlacement = reward;
}

void SimUnityAdsSdk::initialize(const std::string& gameId, bool, std::function<void(const std::string&, ShowResult)> listener) {
    // Stored before the id check, so a rejected id still replaces the listener.
    onFinish = std::move(listener);
    const bool digits = gameId.size() == 7 && std::all_of(gameId.begin(), gameId.end(), [](unsigned char c) { return std::isdigit(c); });
    if (!digits) {
        Log::warning("Unity Ads: the game id is not 7 digits; no ads");
        return;
    }
    initialized = true;
    interstitial.load();
    rewarded.load();
}

SimulatedAdUnit* SimUnityAdsSdk::unit(const std::string& placement) {
    // Both names start out empty; without the empty test, show("") would match an unset placement
    // and reach the interstitial slot.
    if (!placement.empty() && placement == interstitialPlacement) return &interstitial;
    if (!placement.empty() && placement == rewardedPlacement) return &rewarded;
    return nullptr;
}

bool SimUnityAdsSdk::isReady(const std::string& placement) const {
    if (!placement.empty() && placement == interstitialPlacement) return interstitial.isLoaded();
    if (!placement.empty() && placement == rewardedPlacement) return rewarded.isLoaded();
    return false;
}

bool SimUnityAdsSdk::show(const std::string& placement) {
    SimulatedAdUnit* u = unit(placement);
    return u && u->show([this, u, placement](bool watched) {
        // Runs before the listener, so a handler that asks isReady for this placement gets false:
        // the slot is already LOADING.
        u->load();
        if (onFinish) onFinish(placement, watched ? ShowResult::FINISHED : ShowResult::SKIPPED);
    });
}

void SimUnityAdsSdk::tick(double now) {
    interstitial.tick(now);
    rewarded.tick(now);
}
