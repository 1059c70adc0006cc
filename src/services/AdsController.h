#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

class AdsNetworkController;
class AdmobController;
class ApplovinController;
class FanController;
class IronController;
class UnityAdsController;
class VungleController;

/// The ads mediation layer: one ordered list of network adapters (a waterfall) per kind of ad,
/// asked in order until one shows; the interstitial frequency rules; the banner, loaded by
/// cycling through its networks until one loads and shown every frame when due. One live
/// instance on a child of the service hub; the six adapters are components on its children.
/// The lists and timings come from the remote configuration (SetAdsData); until then the
/// built-in waterfalls hold. Main thread only. Game time is Time::time (stands still in pause).
class AdsController : public Behaviour {
public:
    enum class AdType { Admob, Applovin, AudienceNetwork, Iron, UnityAds, Vungle, Adcolony, Chartboost, Tapjoy, Off };
    using AdEvent = std::function<void()>;

    static inline AdsController* instance = nullptr;

    float timeShowAdsFinal = 0;       ///< seconds that must pass after lastTimeShowAds
    double lastTimeShowAds = 0;       ///< game time of the last ad (or of the configuration)
    bool isCheckCountNext = false;    ///< next/replay mode: a countdown runs since the last ad
    bool isShowBanner = true;         ///< this game uses a banner
    std::vector<AdsNetworkController*> bannerAdsLit;
    std::vector<AdsNetworkController*> intersitialAds;
    std::vector<AdsNetworkController*> rewardedAds;
    static inline AdsNetworkController* bannerAds = nullptr;  ///< the banner network loading or shown
    static inline float timeWaitShowBanner = 5;               ///< real seconds to the next attempt
    static inline bool isBannerShowed = false;
    static void SetBannerShowed(bool showed) { isBannerShowed = showed; }
    bool isHideBanner = false;
    bool bannerisLoad = false;
    int index = 0;                    ///< position of bannerAds in bannerAdsLit
    bool startShow = false;           ///< the run's first interstitial request was handled

    /// Interstitial request by the frequency rules; onClosed runs at once when nothing shows.
    bool ShowIntersitial(bool isNext, AdEvent onClosed);
    /// Rewarded video from the first network that shows one; false (nothing runs) when none does.
    bool ShowRewarded(AdEvent onCompletedEvent, AdEvent onClosed);
    /// Applies a configuration: stores the settings, restarts the clock, rebuilds the waterfalls
    /// from "-"-joined tokens and starts loading the banner.
    void SetAdsData(const std::string& bannerValue, const std::string& interValue, const std::string& rewardValue,
                    int remoteAds, float timeIntersitialDefault, float timeShowAdsNext, float timeShowAdsReplay,
                    int openAdsOnAwake);
    bool isCheckTimeShowInter();
    void LoadBanner();
    void BannerLoadFail();
    void ShowBanner();
    void CallShowBanner();
    void HideBanner();
    static AdType GetType(const std::string& token);
    static const char* tokenOf(AdType type);

    AdmobController* Admob() const;
    ApplovinController* appLovin() const;
    FanController* FacebookAudienceNetwork() const;
    UnityAdsController* UnityAds() const;
    VungleController* Vungle() const;
    IronController* IronSource() const;
    /// The adapter of a network type; null for types without one (or when it is missing).
    AdsNetworkController* adapter(AdType type) const;

    // The stored settings (their own store keys), bounded when read.
    static float TimeShowAdDefault();
    static float TimeShowAdNext();
    static float TimeShowAdReplay();
    static int OpenAdsOnAwake();
    static int RemoteAds();

    void awake() override;
    /// The built-in banner waterfall starts loading, so a run whose configuration never arrives
    /// still has its banner.
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    bool showFromWaterfall(const AdEvent& onClosed);
    void bannerStep();
    static void setTime(const std::string& key, float seconds);
};
