#pragma once
#include <memory>
#include <string>

#include "services/AdsNetworkController.h"
#include "services/sdk/SimIronSdk.h"

/// ironSource. Rewarded videos are kept available by the SDK; a completed one restarts the
/// interstitial gap. Application pause and resume are forwarded to the SDK.
class IronController : public AdsNetworkController {
public:
    IronController();
    const char* token() const override { return "IRON"; }

    std::string appKey;
    bool bannerLoaded = false;
    bool isrewardcompleted = false;
    bool initialized = false;

    void InitializeAds() override;
    void LoadBanner() override;
    bool IsBannerAvailable() override { return bannerLoaded; }
    bool ShowBanner() override;
    void HideBanner() override { sdkObject->hideBanner(); }
    bool IsInterstitialAvailable() override { return sdkObject->isInterstitialReady(); }
    bool ShowIntersitial(AdEvent onCloseEvent) override;
    bool IsRewardVideoAvailable() override { return sdkObject->isRewardedVideoAvailable(); }
    bool ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) override;

    SimIronSdk& sdk() { return *sdkObject; }

    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override { sdkObject->onApplicationPause(paused); }

private:
    std::unique_ptr<SimIronSdk> sdkObject;
};
