/*
 * Runs two Vungle placements through a cycle of load, show and load again. Initialisation installs
 * the SDK's event handlers; the initialised event sets initComplete and starts the first loads,
 * and until then both availability checks answer false. A finished ad arrives in onAdFinished,
 * which requests the next one and raises one of the callbacks stored by the show call.
 */
#include "services/VungleController.h"

#include "platform/core/Log.h"

VungleController::VungleController() {
    readSdkSettings();
    sdkObject = std::make_unique<SimVungleSdk>(&sdkSettings);
    appID = idSetting("appId", "00000000000000000000000a");
    bannerPlacementId = idSetting("bannerPlacementId", "");
    interstitialPlacementID = idSetting("interstitialPlacementId", "INTERSTITIAL-01");
    rewardedPlacementId = idSetting("rewardedPlacementId", "REWARDED-000000000001");
}

void VungleController::start() { InitializeAds(); }

void VungleController::InitializeAds() {
    if (initialized) return;
    initialized = true;
    sdkObject->updateConsentStatus(true, "1.0");
    // Both handlers are set before init, so an event raised from inside it would still find them.
    sdkObject->onInitializeEvent = [this] {
        initComplete = true;
        // Placements can load only once the SDK is up.
        sdkObject->loadAd(interstitialPlacementID);
        sdkObject->loadAd(rewardedPlacementId);
    };
    sdkObject->onAdFinishedEvent = [this](const std::string& p, SimVungleSdk::AdFinished r) { onAdFinished(p, r); };
    sdkObject->init(appID, interstitialPlacementID, rewardedPlacementId);
}

bool VungleController::ShowIntersitial(AdEvent onCloseEvent) {
    onIntersitialClose = std::move(onCloseEvent);
    if (!IsInterstitialAvailable() || !sdkObject->playAd(interstitialPlacementID)) {
        Log::info("Vungle: interstitial not ready");
        return false;
    }
    return true;
}

bool VungleController::ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) {
    onRewardedComplete = std::move(onCompletedEvent);
    onRewardClose = std::move(onCloseEvent);
    if (!IsRewardVideoAvailable() || !sdkObject->playAd(rewardedPlacementId)) {
        Log::info("Vungle: rewarded video not ready");
        return false;
    }
    return true;
}

void VungleController::onAdFinished(const std::string& placement, SimVungleSdk::AdFinished result) {
    if (placement != rewardedPlacementId) {
        // Any placement other than the rewarded one counts as the interstitial. The reload is
        // requested before the callback, so game code run there cannot hold it up.
        sdkObject->loadAd(interstitialPlacementID);
        raise(onIntersitialClose, "Vungle interstitial close");
        return;
    }
    sdkObject->loadAd(rewardedPlacementId);
    // Exactly one of the two is raised: a view cut short gives the close callback and no reward.
    if (result.isCompletedView) raise(onRewardedComplete, "Vungle reward");
    else raise(onRewardClose, "Vungle rewarded close");
}

void VungleController::onApplicationPause(bool paused) {
    if (paused) sdkObject->onPause();
    else sdkObject->onResume();
}

void VungleController::update() { sdkObject->tick(now()); }
