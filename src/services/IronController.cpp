/*
 * Adapts a mediation SDK to the common ad calls. Initialization runs once, installs the callbacks
 * and requests the first interstitial; each interstitial close requests another. Whether an
 * interstitial or a rewarded video is ready is asked of the SDK, and only the banner has a flag
 * kept here.
 */
#include "services/IronController.h"

#include "platform/core/Log.h"
#include "services/AdsController.h"

IronController::IronController() {
    readSdkSettings();
    sdkObject = std::make_unique<SimIronSdk>(&sdkSettings);
    appKey = idSetting("appKey", "1a2b3c4d");
}

void IronController::start() { InitializeAds(); }

void IronController::InitializeAds() {
    // Both start and LoadBanner come through here, in either order; only the first call does the
    // work.
    if (initialized) return;
    initialized = true;
    SimIronSdk& s = *sdkObject;
    s.setClientSideCallbacks(true);
    // The desktop has no advertising id; the player's install is named by a setting instead.
    s.setUserId(idSetting("userId", "zintaro-desktop"));
    s.validateIntegration();
    s.init(appKey);
    s.shouldTrackNetworkState(true);
    s.setConsent(true);
    s.onBannerAdLoaded = [this] { bannerLoaded = true; };
    s.onBannerAdLoadFailed = [this](const std::string&) {
        bannerLoaded = false;
        BannerLoadError();
    };
    s.onInterstitialAdClosed = [this] {
        sdkObject->loadInterstitial();
        raise(onIntersitialClose, "ironSource interstitial close");
    };
    // Only noted here; the reward is raised when the video closes.
    s.onRewardedVideoAdRewarded = [this] { isrewardcompleted = true; };
    s.onRewardedVideoAdClosed = [this] {
        // Exactly one branch runs for each close. A rewarded video restarts the interstitial gap
        // before its event, so code run by that event already sees the new gap; a video closed
        // early leaves the gap alone.
        if (isrewardcompleted) {
            restartInterstitialGap();
            raise(onRewardedComplete, "ironSource reward");
        } else {
            raise(onRewardClose, "ironSource rewarded close");
        }
        isrewardcompleted = false;
    };
    s.loadInterstitial();
}

void IronController::LoadBanner() {
    InitializeAds();  // the banner may be asked for before this adapter's own start
    bannerLoaded = false;
    sdkObject->loadBanner();
}

// HideBanner leaves bannerLoaded as it is, so a hidden banner can be shown again without another
// load.
bool IronController::ShowBanner() {
    if (!bannerLoaded) return false;
    AdsController::SetBannerShowed(true);
    sdkObject->displayBanner();
    return true;
}

bool IronController::ShowIntersitial(AdEvent onCloseEvent) {
    onIntersitialClose = std::move(onCloseEvent);
    if (!IsInterstitialAvailable() || !sdkObject->showInterstitial()) {
        Log::info("ironSource: interstitial not ready");
        return false;
    }
    return true;
}

bool IronController::ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) {
    onRewardedComplete = std::move(onCompletedEvent);
    onRewardClose = std::move(onCloseEvent);
    if (!IsRewardVideoAvailable()) {
        Log::info("ironSource: rewarded video not available");
        return false;
    }
    // Cleared before the show, so a result left from an earlier video cannot pay for this one, and
    // a reward reported from now on is not wiped.
    isrewardcompleted = false;
    if (!sdkObject->showRewardedVideo()) {
        Log::info("ironSource: rewarded video could not show");
        return false;
    }
    return true;
}

void IronController::update() { sdkObject->tick(now()); }
