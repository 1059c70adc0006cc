#pragma once
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "services/sdk/SimulatedAdUnit.h"
#include "services/sdk/SimulatedBannerUnit.h"

/// Simulated Google Mobile Ads SDK. Like the real one it reports on its own threads: every
/// callback below runs on a short-lived SDK thread, never on the main thread, so a receiver may
/// only set flags there. Requests (load, show, banner) are made on the main thread.
class SimAdmobSdk {
public:
    explicit SimAdmobSdk(const SimulatedAdSettings* settings);
    ~SimAdmobSdk();
    SimAdmobSdk(const SimAdmobSdk&) = delete;
    SimAdmobSdk& operator=(const SimAdmobSdk&) = delete;

    void initialize(const std::string& appId);
    bool isInitialized() const { return initialized; }

    void loadInterstitial(const std::string& unitId);
    bool isInterstitialLoaded() const { return interstitial.isLoaded(); }
    bool showInterstitial();
    void loadRewarded(const std::string& unitId);
    bool isRewardedLoaded() const { return rewarded.isLoaded(); }
    bool showRewarded();
    /// A standard-size banner at the bottom.
    void loadBanner(const std::string& unitId);
    bool showBanner() { return banner.show(); }
    void hideBanner() { banner.hide(); }

    /// Main thread, every frame: advances loads and collects finished SDK threads.
    void tick(double now);
    /// Waits for every callback thread started so far.
    void joinCallbacks();

    // SDK threads only.
    std::function<void()> onInterstitialClosed;
    std::function<void()> onRewardEarned;
    std::function<void()> onRewardedClosed;
    std::function<void()> onBannerLoaded;
    std::function<void(const std::string&)> onBannerFailed;

private:
    void deliver(std::function<void()> callback);
    bool initialized = false;
    SimulatedAdUnit interstitial;
    SimulatedAdUnit rewarded;
    SimulatedBannerUnit banner;
    std::vector<std::thread> threads;
};
