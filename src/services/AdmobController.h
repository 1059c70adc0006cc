#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "services/AdsNetworkController.h"
#include "services/sdk/SimAdmobSdk.h"

/// Google AdMob. The SDK reports on its own threads, where this adapter only sets flags; its
/// per-frame step hands them to the game on the main thread, and only while the device is
/// online (a callback that came in offline is delivered when the connection returns). A
/// completed rewarded video restarts the interstitial gap.
class AdmobController : public AdsNetworkController {
public:
    AdmobController();
    ~AdmobController() override;
    const char* token() const override { return "ADMOB"; }

    std::string appId, bannerId, interstitialId, rewardedVideoId, nativeId;
    bool bannerLoaded = false;
    bool initialized = false;
    std::atomic<bool> isinterstitialclosed{false};
    std::atomic<bool> isrewardclose{false};
    std::atomic<bool> isrewardcompleted{false};

    void InitializeAds() override;
    void LoadBanner() override;
    bool IsBannerAvailable() override { return bannerLoaded; }
    bool ShowBanner() override;
    void HideBanner() override { sdkObject->hideBanner(); }
    bool IsInterstitialAvailable() override { return sdkObject->isInterstitialLoaded(); }
    bool ShowIntersitial(AdEvent onCloseEvent) override;
    bool IsRewardVideoAvailable() override { return sdkObject->isRewardedLoaded(); }
    bool ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) override;

    SimAdmobSdk& sdk() { return *sdkObject; }

    void start() override;
    void update() override;

private:
    void handOver();
    std::unique_ptr<SimAdmobSdk> sdkObject;
    // Set on SDK threads, consumed on the main thread whatever the connection.
    std::atomic<bool> reloadInterstitial{false};
    std::atomic<bool> reloadRewarded{false};
    std::atomic<bool> bannerLoadedEvent{false};
    std::atomic<bool> bannerFailedEvent{false};
};
