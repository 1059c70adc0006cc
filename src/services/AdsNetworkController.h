#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "services/ICustomAds.h"
#include "services/sdk/SimulatedAdSettings.h"

/// The base of one network adapter: what an adapter does not override does nothing and reports
/// nothing available. Adapters are components on children of the mediation object; each starts
/// its SDK once, in start. `sdkSettings` is how its simulated SDK behaves (read from the settings
/// at construction; a test may change it at any time).
class AdsNetworkController : public Behaviour, public ICustomAds {
public:
    void InitializeAds() override {}
    void LoadBanner() override {}
    /// Tells the mediation layer that this network's banner failed to load.
    void BannerLoadError() override;
    bool IsBannerAvailable() override { return false; }
    bool ShowBanner() override { return false; }
    void HideBanner() override {}
    bool IsInterstitialAvailable() override { return false; }
    bool ShowIntersitial(AdEvent onCloseEvent) override;
    bool IsRewardVideoAvailable() override { return false; }
    bool ShowRewarded(AdEvent onCompletedEvent, AdEvent onCloseEvent) override;

    /// The configuration token of this network ("ADMOB", "FAN", ...).
    virtual const char* token() const = 0;

    SimulatedAdSettings sdkSettings;
    // The events of the latest request; kept (idle) when the show was refused.
    AdEvent onIntersitialClose;
    AdEvent onRewardedComplete;
    AdEvent onRewardClose;

protected:
    /// Runs an event handed over by the game; a throwing handler is logged, never escapes.
    static void raise(const AdEvent& event, const char* what);
    /// Sets the mediation layer's interstitial clock to now (a completed video restarts the gap).
    static void restartInterstitialGap();
    static bool online();
    /// The id setting "ads.<TOKEN>.<field>", or `fallback`.
    std::string idSetting(const char* field, const char* fallback) const;
    /// Reads sdkSettings from the settings; derived constructors call it (token() is theirs).
    void readSdkSettings() { sdkSettings = SimulatedAdSettings::fromSettings(token()); }
    /// Real seconds, the simulated SDKs' clock.
    static double now();
};
