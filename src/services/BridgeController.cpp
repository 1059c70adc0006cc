#include "services/BridgeController.h"
#include "platform/core/SingleInstance.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "foundation/GameSettings.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "services/TestAd.h"

namespace {
void openPage(const std::string& settingKey) {
    const std::string url = GameSettings::text(settingKey);
    if (url.empty() || !Engine::exists() || !Device::of(Engine::current()).openAddress(url))
        Log::warning("BridgeController: the page \"" + settingKey + "\" has no address the device opens");
}
}  // namespace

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

void BridgeController::ShowFacebook(const std::function<void()>& onOpenFBRewarded) {
    Log::info("=====Show Facebook Success=====");
    if (onOpenFBRewarded) onOpenFBRewarded();
    openPage("urlFacebook");
}

void BridgeController::ShowInstagram(const std::function<void()>& onInstaRewarded) {
    Log::info("=====Show Instagram Success=====");
    if (onInstaRewarded) onInstaRewarded();
    openPage("urlInstagram");
}
