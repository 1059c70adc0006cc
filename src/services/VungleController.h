#pragma once
#include <memory>
#include <string>

#include "services/AdsNetworkController.h"
#include "services/sdk/SimVungleSdk.h"

/// Vungle (interstitials and rewarded videos, no banner). Every placement is loaded again after
/// its ad finishes; a rewarded view pays only when completed. Does not touch the interstitial
/// gap. Application pause and resume are forwarded to the SDK.
class VungleController : public AdsNetworkController {
public:
    VungleController();
    const char* token() const override { return "VUNGLE"; }

    std::string appID, bannerPlacementId, interstitialPlacementID, rewardedPlacementId;
    bool initComplete = false;
    bool isLoadToFaild = false;

    void InitializeAds() override;
    bool IsInterstitialAvailable() override { return initComplete && sdkObject->isAdvertAvailable(interstitialPlacementID); }
    bool ShowIntersitial(AdEvent onCloseEvent) override;
    bool IsRewardVideoAvailable() override { return initComplete && sdkObject->isAdvertAvailable(rewardedPlacementId); }
    bool ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) override;

    SimVungleSdk& sdk() { return *sdkObject; }

    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

private:
    void onAdFinished(const std::string& placement, SimVungleSdk::AdFinished result);
    std::unique_ptr<SimVungleSdk> sdkObject;
    bool initialized = false;
};
