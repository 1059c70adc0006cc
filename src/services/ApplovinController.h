#pragma once
#include <memory>
#include <string>

#include "services/AdsNetworkController.h"
#include "services/sdk/SimApplovinSdk.h"

/// AppLovin. The SDK talks in text messages (onMessage); load requests are counted and stop after
/// nine in a row without a successful load; with isLoadToFaild a failed load is retried after
/// reloadInterval seconds. A completed rewarded video restarts the interstitial gap.
class ApplovinController : public AdsNetworkController {
public:
    static constexpr float reloadInterval = 20;
    static constexpr int maxRetryCount = 10;

    ApplovinController();
    const char* token() const override { return "APPLOVIN"; }

    std::string SDK_KEY;
    bool isRewardComplete = false;
    bool ischeckBannerReady = false;
    bool isLoadToFaild = false;  ///< retry failed loads after reloadInterval
    bool initialized = false;
    int retryNumberInterstitial = 0;
    int retryNumberRewarded = 0;

    void InitializeAds() override;
    void LoadBanner() override;
    bool IsBannerAvailable() override { return ischeckBannerReady; }
    bool ShowBanner() override;
    void HideBanner() override { sdkObject->hideBanner(); }
    bool IsInterstitialAvailable() override { return sdkObject->hasPreloadedInterstitial(); }
    bool ShowIntersitial(AdEvent onCloseEvent) override;
    bool IsRewardVideoAvailable() override { return sdkObject->isRewardedReady(); }
    bool ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) override;

    /// The SDK's event messages.
    void onMessage(const std::string& message);
    void RequestInterstitial();
    void RequestRewardedVideo();

    SimApplovinSdk& sdk() { return *sdkObject; }

    void start() override;
    void update() override;

private:
    std::unique_ptr<SimApplovinSdk> sdkObject;
};
