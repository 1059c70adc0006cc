#pragma once
#include <functional>

/// What the mediation layer asks of one ad network. An adapter that returns true from
/// ShowIntersitial later runs onCloseEvent once, on the main thread, when the ad closes; one that
/// returns true from ShowRewarded later runs exactly one of its events on the main thread:
/// onCompletedEvent when the video was watched to the end, otherwise onCloseEvent. A false
/// result runs nothing. Empty events are skipped.
class ICustomAds {
public:
    using AdEvent = std::function<void()>;
    virtual ~ICustomAds() = default;
    virtual void InitializeAds() = 0;
    virtual void LoadBanner() = 0;
    virtual void BannerLoadError() = 0;
    virtual bool IsBannerAvailable() = 0;
    virtual bool ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual bool ShowIntersitial(AdEvent onCloseEvent) = 0;
    virtual bool IsRewardVideoAvailable() = 0;
    virtual bool ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) = 0;
};
