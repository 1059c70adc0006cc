#include "services/BridgeController.h"
#include "platform/core/SingleInstance.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/TestAd.h"

void BridgeController::awake() {
    if (!claimInstance(instance, this)) return;
}

void BridgeController::onDestroy() {
    if (instance == this) instance = nullptr;
}

bool BridgeController::ShowRewardedAd(std::function<void()> onRewarded, std::function<void()> onClosed) {
    TestAd* ad = TestAd::instance;
    if (!ad) {
        Log::warning("ShowRewardedAd: no video source");
        return false;
    }
    return ad->show(std::move(onRewarded), std::move(onClosed));
}

bool BridgeController::ShowIntersitialAd(bool /*isNext*/, std::function<void()> onClosed) {
    // No interstitial network exists yet: the follow-up runs at once, as for an ad that did not load.
    if (onClosed) onClosed();
    return false;
}
