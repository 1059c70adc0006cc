/*
 * Bridges the ad SDK and the game with atomic flags: callbacks set them, and update() takes each
 * with exchange(false), so an event is handled once. Reloads and banner results are processed
 * every frame, while closes and rewards stay flagged until online() is true. The SDK is
 * initialised by start() or by an earlier LoadBanner().
 */
#include "services/AdmobController.h"

#include "platform/core/Log.h"
#include "services/AdsController.h"

AdmobController::AdmobController() {
    // Must come before the SDK object is made, which receives a pointer to these settings.
    readSdkSettings();
    sdkObject = std::make_unique<SimAdmobSdk>(&sdkSettings);
    appId = idSetting("appId", "ca-app-pub-0000000000000000~0000000000");
    bannerId = idSetting("bannerId", "ca-app-pub-0000000000000000/0000000001");
    interstitialId = idSetting("interstitialId", "ca-app-pub-0000000000000000/0000000002");
    rewardedVideoId = idSetting("rewardedVideoId", "ca-app-pub-0000000000000000/0000000003");
    nativeId = idSetting("nativeId", "");
}

AdmobController::~AdmobController() {
    // The SDK's threads call into this object: they end before it does.
    sdkObject->joinCallbacks();
}

void AdmobController::start() { InitializeAds(); }

void AdmobController::InitializeAds() {
    // Keeps a second call, from start() after LoadBanner() for instance, from installing the
    // handlers and loading again.
    if (initialized) return;
    initialized = true;
    SimAdmobSdk& s = *sdkObject;
    s.initialize(appId);
    s.onInterstitialClosed = [this] {
        isinterstitialclosed = true;
        reloadInterstitial = true;
    };
    s.onBannerLoaded = [this] { bannerLoadedEvent = true; };
    s.onBannerFailed = [this](const std::string&) { bannerFailedEvent = true; };
    if (!interstitialId.empty()) s.loadInterstitial(interstitialId);
    if (!rewardedVideoId.empty()) {
        s.onRewardEarned = [this] { isrewardcompleted = true; };
        s.onRewardedClosed = [this] {
            isrewardclose = true;
            reloadRewarded = true;
        };
        s.loadRewarded(rewardedVideoId);
    }
}

void AdmobController::LoadBanner() {
    InitializeAds();  // the banner may be asked for before this adapter's own start
    bannerLoaded = false;
    sdkObject->loadBanner(bannerId);
}

bool AdmobController::ShowBanner() {
    if (!bannerLoaded) return false;
    AdsController::SetBannerShowed(true);
    return sdkObject->showBanner();
}

bool AdmobController::ShowIntersitial(AdEvent onCloseEvent) {
    onIntersitialClose = std::move(onCloseEvent);
    // A refusal only returns false and does not raise the callback, so the caller can offer the
    // same one to the next network.
    if (!IsInterstitialAvailable() || !sdkObject->showInterstitial()) {
        Log::info("AdMob: interstitial not ready");
        return false;
    }
    return true;
}

bool AdmobController::ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) {
    onRewardedComplete = std::move(onCompletedEvent);
    onRewardClose = std::move(onCloseEvent);
    if (!IsRewardVideoAvailable() || !sdkObject->showRewarded()) {
        Log::info("AdMob: rewarded video not ready");
        return false;
    }
    return true;
}

void AdmobController::update() {
    // Ticking first lets flags set during the tick be handled in the same frame.
    sdkObject->tick(now());
    // The exchange stands first in the condition, so the request is cleared even when there is no
    // id to load.
    if (reloadInterstitial.exchange(false) && !interstitialId.empty()) sdkObject->loadInterstitial(interstitialId);
    if (reloadRewarded.exchange(false) && !rewardedVideoId.empty()) sdkObject->loadRewarded(rewardedVideoId);
    if (bannerLoadedEvent.exchange(false)) {
        bannerLoaded = true;
        // A banner may finish loading after the game asked for it to be hidden.
        if (AdsController::instance && AdsController::instance->isHideBanner) sdkObject->hideBanner();
    }
    if (bannerFailedEvent.exchange(false)) {
        bannerLoaded = false;
        BannerLoadError();
    }
    if (online()) handOver();
}

void AdmobController::handOver() {
    if (isinterstitialclosed.exchange(false)) raise(onIntersitialClose, "AdMob interstitial close");
    // The earned flag is read only once the video has closed, so the reward reaches the game after
    // the ad is gone. A close raises exactly one of the two callbacks: the reward if it was
    // earned, otherwise the plain close.
    if (isrewardclose.exchange(false)) {
        if (isrewardcompleted.exchange(false)) {
            restartInterstitialGap();
            raise(onRewardedComplete, "AdMob reward");
        } else {
            raise(onRewardClose, "AdMob rewarded close");
        }
    }
}
