#pragma once
#include <functional>
#include <memory>
#include <string>

#include "services/sdk/SimulatedAdUnit.h"
#include "services/sdk/SimulatedBannerUnit.h"

/// Simulated Audience Network SDK: ad objects with their own callbacks, called on the main thread
/// in tick. A rewarded video reports completion when watched to the end, then its close.
class SimFanSdk {
public:
    explicit SimFanSdk(const SimulatedAdSettings* settings);

    struct Interstitial {
        std::function<void()> onLoaded;
        std::function<void(const std::string&)> onError;
        std::function<void()> onClosed;
    };
    struct Rewarded {
        std::function<void()> onLoaded;
        std::function<void(const std::string&)> onError;
        std::function<void()> onComplete;
        std::function<void()> onClosed;
    };
    struct BannerView {
        int height = 0;
        std::function<void()> onLoaded;
        std::function<void(const std::string&)> onError;
    };

    Interstitial interstitialCallbacks;
    Rewarded rewardedCallbacks;

    void loadInterstitial(const std::string& placementId);
    bool isInterstitialLoaded() const { return interstitial.isLoaded(); }
    bool showInterstitial();
    void loadRewarded(const std::string& placementId);
    bool isRewardedLoaded() const { return rewarded.isLoaded(); }
    bool showRewarded();

    /// A new banner view (the previous one must be disposed first); loads at once.
    BannerView* createBanner(const std::string& placementId, int height);
    bool showBannerAtBottom() { return bannerView && banner.show(); }
    void disposeBanner();
    bool hasBannerView() const { return bannerView != nullptr; }

    void tick(double now);

private:
    SimulatedAdUnit interstitial;
    SimulatedAdUnit rewarded;
    SimulatedBannerUnit banner;
    std::unique_ptr<BannerView> bannerView;
};
