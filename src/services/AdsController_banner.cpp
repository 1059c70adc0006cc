#include "services/AdsController.h"

#include "foundation/SaveGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "services/AdsNetworkController.h"

void AdsController::LoadBanner() {
    if (index >= 0 && index < static_cast<int>(bannerAdsLit.size())) bannerAds = bannerAdsLit[static_cast<std::size_t>(index)];
    if (bannerAds) bannerAds->LoadBanner();
}

void AdsController::BannerLoadFail() {
    if (bannerAdsLit.empty()) return;
    index = index + 1;
    if (index >= static_cast<int>(bannerAdsLit.size())) index = 0;
    LoadBanner();
}

void AdsController::ShowBanner() {
    if (bannerAdsLit.empty() || !bannerAds) return;
    // Only a banner that is really up counts as shown; otherwise the next attempt comes 10 s later.
    isBannerShowed = bannerAds->ShowBanner();
}

void AdsController::CallShowBanner() {
    ShowBanner();
    Log::info("Call show banner");
}

void AdsController::HideBanner() {
    for (AdsNetworkController* a : bannerAdsLit)
        if (a->IsBannerAvailable()) a->HideBanner();
}

void AdsController::bannerStep() {
    if (!isShowBanner || bannerAdsLit.empty() || Time::timeScale <= 0) return;
    if (isBannerShowed || isHideBanner || !bannerisLoad) return;
    if (!Device::of(Engine::current()).isNetworkReachable()) return;
    timeWaitShowBanner -= Time::deltaTime / Time::timeScale;
    if (timeWaitShowBanner > 0) return;
    timeWaitShowBanner = 10;
    if (!SaveGame::instance || !SaveGame::instance->checkKey("IsDoneTurtorial")) {
        HideBanner();
        return;
    }
    Log::info(std::string("************isBannerShowed ") + (isBannerShowed ? "True" : "False"));
    CallShowBanner();
}
