#include "services/AdsNetworkController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "services/AdsController.h"
#include "foundation/GameSettings.h"

void AdsNetworkController::BannerLoadError() {
    if (AdsController::instance) AdsController::instance->BannerLoadFail();
}

bool AdsNetworkController::ShowIntersitial(AdEvent onCloseEvent) {
    onIntersitialClose = std::move(onCloseEvent);
    return false;
}

bool AdsNetworkController::ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) {
    onRewardedComplete = std::move(onCompletedEvent);
    onRewardClose = std::move(onCloseEvent);
    return false;
}

void AdsNetworkController::raise(const AdEvent& event, const char* what) {
    if (event) Log::guarded(what, event);
}

void AdsNetworkController::restartInterstitialGap() {
    if (AdsController::instance) AdsController::instance->lastTimeShowAds = Time::time;
}

bool AdsNetworkController::online() { return Engine::exists() && Device::of(Engine::current()).isNetworkReachable(); }

std::string AdsNetworkController::idSetting(const char* field, const char* fallback) const {
    return GameSettings::text(std::string("ads.") + token() + "." + field, fallback);
}

double AdsNetworkController::now() { return Time::realtimeSinceStartup; }
