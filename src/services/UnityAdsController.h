#pragma once
#include <memory>
#include <string>

#include "services/AdsNetworkController.h"
#include "services/sdk/SimUnityAdsSdk.h"

/// Unity Ads (interstitials and rewarded videos, no banner). The SDK tells how each ad finished;
/// a finished rewarded video restarts the interstitial gap.
class UnityAdsController : public AdsNetworkController {
public:
    UnityAdsController();
    const char* token() const override { return "UNITY"; }

    std::string unityAdsId, bannerPlacement, videoAdPlacement, rewardedVideoAdPlacement;

    void InitializeAds() override;
    bool IsInterstitialAvailable() override { return sdkObject->isReady(videoAdPlacement); }
    bool ShowIntersitial(AdEvent onCloseEvent) override;
    bool IsRewardVideoAvailable() override { return sdkObject->isReady(rewardedVideoAdPlacement); }
    bool ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) override;

    void OnUnityAdsDidFinish(const std::string& placementId, SimUnityAdsSdk::ShowResult result);

    SimUnityAdsSdk& sdk() { return *sdkObject; }

    void start() override;
    void update() override;

private:
    std::unique_ptr<SimUnityAdsSdk> sdkObject;
    bool initialized = false;
};
