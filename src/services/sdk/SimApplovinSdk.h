#pragma once
#include <deque>
#include <functional>
#include <string>

#include "services/sdk/SimulatedAdUnit.h"
#include "services/sdk/SimulatedBannerUnit.h"

/// Simulated AppLovin SDK. It reports everything as text messages to one receiver, on the main
/// thread in its tick: "LOADEDINTER", "LOADINTERFAILED", "DISPLAYEDINTER", "HIDDENINTER",
/// "LOADEDREWARDED", "LOADREWARDEDFAILED", "REWARDAPPROVEDINFO|<amount>", "HIDDENREWARDED",
/// "LOADEDBANNER", "LOADBANNERFAILED". The banner loads when it is first shown.
class SimApplovinSdk {
public:
    explicit SimApplovinSdk(const SimulatedAdSettings* settings);

    void setSdkKey(const std::string& key) { sdkKey = key; }
    void initializeSdk();
    bool isInitialized() const { return initialized; }
    void setReceiver(std::function<void(const std::string&)> receiver) { onMessage = std::move(receiver); }

    void preloadInterstitial();
    bool hasPreloadedInterstitial() const { return interstitial.isLoaded(); }
    /// False when no interstitial is ready or another ad is on screen.
    bool showInterstitial();
    void loadRewarded();
    bool isRewardedReady() const { return rewarded.isLoaded(); }
    bool showRewarded();
    /// `width` in points, centred at the bottom; a first show starts the load.
    void showBanner(int width);
    void hideBanner() { banner.hide(); }
    bool isBannerVisible() const { return banner.isVisible(); }

    void tick(double now);
    /// Interstitial and rewarded load requests sent so far.
    int interstitialRequests() const { return interstitial.loadRequests(); }
    int rewardedRequests() const { return rewarded.loadRequests(); }

private:
    void post(std::string message) { outbox.push_back(std::move(message)); }
    std::string sdkKey;
    bool initialized = false;
    bool bannerRequested = false;
    SimulatedAdUnit interstitial;
    SimulatedAdUnit rewarded;
    SimulatedBannerUnit banner;
    std::deque<std::string> outbox;
    std::function<void(const std::string&)> onMessage;
};
