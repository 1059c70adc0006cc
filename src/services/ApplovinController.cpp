#include "services/ApplovinController.h"

#include "platform/core/Log.h"
#include "services/AdsController.h"
#include "foundation/GameSettings.h"

namespace {
bool has(const std::string& message, const char* token) { return message.find(token) != std::string::npos; }
constexpr int bannerWidth = 320;
}  // namespace

ApplovinController::ApplovinController() {
    readSdkSettings();
    sdkObject = std::make_unique<SimApplovinSdk>(&sdkSettings);
    SDK_KEY = idSetting("sdkKey", "zintaro_simulated_sdk_key_000000000000000000000000000000000000000000000000000000000000");
    isLoadToFaild = GameSettings::flag("ads.APPLOVIN.isLoadToFaild", false);
}

void ApplovinController::start() { InitializeAds(); }

void ApplovinController::InitializeAds() {
    if (initialized) return;
    initialized = true;
    sdkObject->setSdkKey(SDK_KEY);
    sdkObject->initializeSdk();
    sdkObject->setReceiver([this](const std::string& m) { onMessage(m); });
    RequestInterstitial();
    RequestRewardedVideo();
}

void ApplovinController::RequestInterstitial() {
    if (++retryNumberInterstitial < maxRetryCount) sdkObject->preloadInterstitial();
}

void ApplovinController::RequestRewardedVideo() {
    if (++retryNumberRewarded < maxRetryCount) sdkObject->loadRewarded();
}

void ApplovinController::LoadBanner() {
    InitializeAds();  // the banner may be asked for before this adapter's own start
    ischeckBannerReady = false;
    sdkObject->showBanner(bannerWidth);
}

bool ApplovinController::ShowBanner() {
    if (!ischeckBannerReady) return false;
    sdkObject->showBanner(bannerWidth);
    return sdkObject->isBannerVisible();
}

bool ApplovinController::ShowIntersitial(AdEvent onCloseEvent) {
    onIntersitialClose = std::move(onCloseEvent);
    if (!IsInterstitialAvailable() || !sdkObject->showInterstitial()) {
        Log::info("AppLovin: interstitial not ready");
        return false;
    }
    return true;
}

bool ApplovinController::ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) {
    onRewardedComplete = std::move(onCompletedEvent);
    onRewardClose = std::move(onCloseEvent);
    if (!IsRewardVideoAvailable() || !sdkObject->showRewarded()) {
        Log::info("AppLovin: rewarded video not ready");
        return false;
    }
    return true;
}

void ApplovinController::onMessage(const std::string& m) {
    if (has(m, "BANNER")) {
        if (has(m, "LOADEDBANNER")) {
            ischeckBannerReady = true;
            if (AdsController::instance && AdsController::instance->isHideBanner) sdkObject->hideBanner();
        } else if (has(m, "LOADBANNERFAILED")) {
            ischeckBannerReady = false;
            BannerLoadError();
        }
    }
    if (has(m, "DISPLAYEDINTER")) {
        Log::info("AppLovin: interstitial displayed");
    } else if (has(m, "HIDDENINTER")) {
        RequestInterstitial();
        raise(onIntersitialClose, "AppLovin interstitial close");
    } else if (has(m, "LOADEDINTER")) {
        retryNumberInterstitial = 0;
    } else if (m == "LOADINTERFAILED") {
        if (isLoadToFaild) invoke([this] { RequestInterstitial(); }, reloadInterval);
    }
    if (m == "LOADEDREWARDED") {
        retryNumberRewarded = 0;
    } else if (has(m, "REWARDAPPROVEDINFO")) {
        isRewardComplete = true;
    } else if (has(m, "HIDDENREWARDED")) {
        if (isRewardComplete) {
            restartInterstitialGap();
            raise(onRewardedComplete, "AppLovin reward");
        } else {
            raise(onRewardClose, "AppLovin rewarded close");
        }
        isRewardComplete = false;
        RequestRewardedVideo();
    } else if (has(m, "LOADREWARDEDFAILED")) {
        if (isLoadToFaild) invoke([this] { RequestRewardedVideo(); }, reloadInterval);
    }
}

void ApplovinController::update() { sdkObject->tick(now()); }
