/*
 * Connects the game's ad requests to the simulated Unity Ads SDK. Construction reads the settings
 * and placement names, start hands them over together with the finish handler, and update drives
 * the SDK's clock. A show call stores the caller's callbacks, and OnUnityAdsDidFinish later picks
 * which of them to raise from the placement and the result.
 */
#include "services/UnityAdsController.h"

#include "platform/core/Log.h"

UnityAdsController::UnityAdsController() {
    // Read first, because the SDK is constructed with a pointer to these settings.
    readSdkSettings();
    sdkObject = std::make_unique<SimUnityAdsSdk>(&sdkSettings);
    unityAdsId = idSetting("gameId", "1234567");
    bannerPlacement = idSetting("bannerPlacement", "");
    videoAdPlacement = idSetting("videoAdPlacement", "video");
    rewardedVideoAdPlacement = idSetting("rewardedVideoAdPlacement", "rewardedVideo");
}

void UnityAdsController::start() { InitializeAds(); }

void UnityAdsController::InitializeAds() {
    // Lets start run after an explicit call without initialising the SDK twice.
    if (initialized) return;
    initialized = true;
    sdkObject->setPlacements(videoAdPlacement, rewardedVideoAdPlacement);
    sdkObject->initialize(unityAdsId, false, [this](const std::string& p, SimUnityAdsSdk::ShowResult r) { OnUnityAdsDidFinish(p, r); });
}

bool UnityAdsController::ShowIntersitial(AdEvent onCloseEvent) {
    // Stored before the show, so that it is in place whenever the SDK reports the end.
    onIntersitialClose = std::move(onCloseEvent);
    if (!IsInterstitialAvailable() || !sdkObject->show(videoAdPlacement)) {
        Log::info("Unity Ads: interstitial not ready");
        return false;
    }
    return true;
}

bool UnityAdsController::ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) {
    onRewardedComplete = std::move(onCompletedEvent);
    onRewardClose = std::move(onCloseEvent);
    if (!IsRewardVideoAvailable() || !sdkObject->show(rewardedVideoAdPlacement)) {
        Log::info("Unity Ads: rewarded video not ready");
        return false;
    }
    return true;
}

void UnityAdsController::OnUnityAdsDidFinish(const std::string& placementId, SimUnityAdsSdk::ShowResult result) {
    using R = SimUnityAdsSdk::ShowResult;
    if (result == R::FAILED) {
        Log::warning("The ad did not finish due to an error.");
        // The ad was promised to the game: its follow-up still runs, so no screen waits forever.
        if (placementId == rewardedVideoAdPlacement) raise(onRewardClose, "Unity Ads rewarded close");
        else if (placementId == videoAdPlacement) raise(onIntersitialClose, "Unity Ads interstitial close");
        return;
    }
    if (placementId == videoAdPlacement) {
        // An interstitial has nothing to earn, so every result other than FAILED is treated alike
        // here.
        raise(onIntersitialClose, "Unity Ads interstitial close");
    } else if (placementId == rewardedVideoAdPlacement) {
        if (result == R::FINISHED) {
            // Restarted before the reward is raised, so the reward handler already meets the new
            // gap.
            restartInterstitialGap();
            raise(onRewardedComplete, "Unity Ads reward");
        } else {
            raise(onRewardClose, "Unity Ads rewarded close");
        }
    }
}

void UnityAdsController::update() { sdkObject->tick(now()); }
