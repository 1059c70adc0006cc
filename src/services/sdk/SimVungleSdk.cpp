/*
 * Holds two slots that fill only on request: nothing here reloads after a failure or a finished
 * ad, so the owner must call loadAd again. init only records the placements; the next tick marks
 * the SDK initialised and fires onInitializeEvent. Until then placement lookups find nothing, so
 * loads are ignored and playAd returns false.
 */
#include "services/sdk/SimVungleSdk.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

SimVungleSdk::SimVungleSdk(const SimulatedAdSettings* settings)
    : interstitial("Vungle interstitial", settings, 601), rewarded("Vungle rewarded video", settings, 602) {}

void SimVungleSdk::updateConsentStatus(bool accepted, const std::string&) { consent = accepted; }

void SimVungleSdk::init(const std::string& appId, const std::string& inter, const std::string& reward) {
    const bool hex = appId.size() == 24 && std::all_of(appId.begin(), appId.end(), [](unsigned char c) { return std::isxdigit(c); });
    if (!hex) {
        Log::warning("Vungle: the app id is not 24 hexadecimal characters; no ads");
        return;
    }
    interstitialPlacement = inter;
    rewardedPlacement = reward;
    // Deferred to tick, so the event cannot fire inside init, before its caller has control back.
    pendingInit = true;
}

SimulatedAdUnit* SimVungleSdk::unit(const std::string& placement) {
    if (!initialized || placement.empty()) return nullptr;
    // If both placements had the same name, the interstitial would win here and in
    // isAdvertAvailable.
    if (placement == interstitialPlacement) return &interstitial;
    if (placement == rewardedPlacement) return &rewarded;
    return nullptr;
}

void SimVungleSdk::loadAd(const std::string& placement) {
    if (SimulatedAdUnit* u = unit(placement)) u->load();
}

bool SimVungleSdk::isAdvertAvailable(const std::string& placement) const {
    if (!initialized || placement.empty()) return false;
    if (placement == interstitialPlacement) return interstitial.isLoaded();
    if (placement == rewardedPlacement) return rewarded.isLoaded();
    return false;
}

bool SimVungleSdk::playAd(const std::string& placement) {
    SimulatedAdUnit* u = unit(placement);
    if (!u) return false;
    return u->show([this, placement](bool watched) {
        if (onAdFinishedEvent) onAdFinishedEvent(placement, AdFinished{false, watched});
    });
}

void SimVungleSdk::setPaused(bool p) {
    paused = p;
    interstitial.setPaused(p);
    rewarded.setPaused(p);
}

void SimVungleSdk::tick(double now) {
    if (pendingInit) {
        // Both flags change before the event, so a handler can call loadAd at once and the event
        // does not repeat on the next tick.
        pendingInit = false;
        initialized = true;
        if (onInitializeEvent) onInitializeEvent();
    }
    interstitial.tick(now);
    rewarded.tick(now);
}
