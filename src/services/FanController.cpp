/*
 * Connects an ad network's SDK to the common ad calls. Callbacks installed once at initialization
 * keep the loaded flags, and the show methods test those flags before asking the SDK. Closing an
 * interstitial or a rewarded video requests the next one, while a banner is loaded only on
 * request. The SDK is given the time on each update.
 */
#include "services/FanController.h"

#include "platform/core/Log.h"

namespace {
constexpr int bannerHeight = 50;
}  // namespace

FanController::FanController() {
    readSdkSettings();
    sdkObject = std::make_unique<SimFanSdk>(&sdkSettings);
    bannerId = idSetting("bannerId", "000000000000000_000000000000001");
    interstitialId = idSetting("interstitialId", "000000000000000_000000000000002");
    rewardedVideoId = idSetting("rewardedVideoId", "000000000000000_000000000000003");
}

void FanController::start() { InitializeAds(); }

void FanController::InitializeAds() {
    // start calls this too; a second pass would install the callbacks again and request both ads
    // twice.
    if (initialized) return;
    initialized = true;
    auto& inter = sdkObject->interstitialCallbacks;
    inter.onLoaded = [this] { isFANInterLoaded = true; };
    inter.onError = [this](const std::string& e) {
        isFANInterLoaded = false;
        Log::info("Audience Network: interstitial failed to load: " + e);
        invoke([this] { loadInterstitial(); }, retryInterval);
    };
    // The flag is cleared and the next ad requested before the caller's event runs, so that event
    // does not find the closed ad still marked as loaded.
    inter.onClosed = [this] {
        isFANInterLoaded = false;
        loadInterstitial();
        raise(onIntersitialClose, "Audience Network interstitial close");
    };
    auto& reward = sdkObject->rewardedCallbacks;
    reward.onLoaded = [this] { isFANRewardLoaded = true; };
    reward.onError = [this](const std::string& e) {
        isFANRewardLoaded = false;
        Log::info("Audience Network: rewarded video failed to load: " + e);
        invoke([this] { loadRewarded(); }, retryInterval);
    };
    reward.onComplete = [this] {
        rewardCompleted = true;
        raise(onRewardedComplete, "Audience Network reward");
    };
    reward.onClosed = [this] {
        isFANRewardLoaded = false;
        loadRewarded();
        // onComplete sets the flag when it raises the reward, so a video watched to the end skips
        // this event. The reset below keeps that result from carrying over to the next video.
        if (!rewardCompleted) raise(onRewardClose, "Audience Network rewarded close");
        rewardCompleted = false;
    };
    loadInterstitial();
    loadRewarded();
}

void FanController::loadInterstitial() {
    // An empty id requests nothing, so the loaded flag stays false and ShowIntersitial refuses.
    if (!interstitialId.empty()) sdkObject->loadInterstitial(interstitialId);
}

void FanController::loadRewarded() {
    if (!rewardedVideoId.empty()) sdkObject->loadRewarded(rewardedVideoId);
}

void FanController::LoadBanner() {
    isFANBannerLoaded = false;
    SimFanSdk::BannerView* view = sdkObject->createBanner(bannerId, bannerHeight);
    view->onLoaded = [this] { isFANBannerLoaded = true; };
    view->onError = [this](const std::string&) {
        isFANBannerLoaded = false;
        BannerLoadError();
    };
}

bool FanController::ShowBanner() { return isFANBannerLoaded && sdkObject->showBannerAtBottom(); }

void FanController::HideBanner() {
    // The flag goes down with the disposed view, so LoadBanner has to succeed again before
    // ShowBanner can.
    sdkObject->disposeBanner();
    isFANBannerLoaded = false;
}

bool FanController::ShowIntersitial(AdEvent onCloseEvent) {
    // Stored before the show because the SDK's close callback reads the event from this member.
    onIntersitialClose = std::move(onCloseEvent);
    if (!IsInterstitialAvailable() || !sdkObject->showInterstitial()) {
        Log::info("Audience Network: interstitial not ready");
        return false;
    }
    return true;
}

bool FanController::ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) {
    onRewardedComplete = std::move(onCompletedEvent);
    onRewardClose = std::move(onCloseEvent);
    if (!IsRewardVideoAvailable() || !sdkObject->showRewarded()) {
        Log::info("Audience Network: rewarded video not ready");
        return false;
    }
    rewardCompleted = false;
    return true;
}

void FanController::update() { sdkObject->tick(now()); }
