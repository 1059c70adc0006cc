#pragma once
#include <memory>
#include <string>

#include "services/AdsNetworkController.h"
#include "services/sdk/SimFanSdk.h"

/// Facebook Audience Network. A completed rewarded video pays at once, and its close then runs
/// nothing; a video closed early runs the no-reward event on close. Does not touch the
/// interstitial gap. A failed load is tried again after retryInterval seconds.
class FanController : public AdsNetworkController {
public:
    static constexpr float retryInterval = 20;

    FanController();
    const char* token() const override { return "FAN"; }

    std::string bannerId, interstitialId, rewardedVideoId;
    bool isFANInterLoaded = false;
    bool isFANRewardLoaded = false;
    bool isFANBannerLoaded = false;
    bool initialized = false;

    void InitializeAds() override;
    void LoadBanner() override;
    bool IsBannerAvailable() override { return isFANBannerLoaded; }
    bool ShowBanner() override;
    void HideBanner() override;
    bool IsInterstitialAvailable() override { return isFANInterLoaded; }
    bool ShowIntersitial(AdEvent onCloseEvent) override;
    bool IsRewardVideoAvailable() override { return isFANRewardLoaded; }
    bool ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) override;

    SimFanSdk& sdk() { return *sdkObject; }

    void start() override;
    void update() override;

private:
    void loadInterstitial();
    void loadRewarded();
    std::unique_ptr<SimFanSdk> sdkObject;
    bool rewardCompleted = false;  // of the video on screen
};
