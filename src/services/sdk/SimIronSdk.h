#pragma once
#include <functional>
#include <string>

#include "services/sdk/SimulatedAdUnit.h"
#include "services/sdk/SimulatedBannerUnit.h"

/// Simulated ironSource SDK: events on the main thread (in tick). Rewarded videos load by
/// themselves after initialisation and after each show; interstitials load on request.
class SimIronSdk {
public:
    explicit SimIronSdk(const SimulatedAdSettings* settings);

    void setClientSideCallbacks(bool on) { clientSideCallbacks = on; }
    void setUserId(const std::string& id) { userId = id; }
    void validateIntegration() {}
    void init(const std::string& appKey);
    bool isInitialized() const { return initialized; }
    void shouldTrackNetworkState(bool on) { trackNetwork = on; }
    void setConsent(bool on) { consent = on; }
    void onApplicationPause(bool paused);
    bool isPaused() const { return paused; }

    void loadInterstitial();
    bool isInterstitialReady() const { return interstitial.isLoaded(); }
    /// False when nothing is ready or another ad is on screen.
    bool showInterstitial();
    bool isRewardedVideoAvailable() const { return rewarded.isLoaded(); }
    bool showRewardedVideo();
    /// A smart-size banner at the bottom.
    void loadBanner();
    void displayBanner() { banner.show(); }
    void hideBanner() { banner.hide(); }

    void tick(double now);

    std::function<void()> onInterstitialAdClosed;
    std::function<void()> onRewardedVideoAdRewarded;
    std::function<void()> onRewardedVideoAdClosed;
    std::function<void()> onBannerAdLoaded;
    std::function<void(const std::string&)> onBannerAdLoadFailed;

    std::string userId;

private:
    bool clientSideCallbacks = false;
    bool initialized = false;
    bool trackNetwork = false;
    bool consent = false;
    bool paused = false;
    SimulatedAdUnit interstitial;
    SimulatedAdUnit rewarded;
    SimulatedBannerUnit banner;
};
