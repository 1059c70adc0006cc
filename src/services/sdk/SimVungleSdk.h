#pragma once
#include <functional>
#include <string>

#include "services/sdk/SimulatedAdUnit.h"

/// Simulated Vungle SDK: placements load on request; initialisation completes in a later tick;
/// every shown ad ends with one ad-finished event naming its placement and whether the view was
/// completed. Events on the main thread.
class SimVungleSdk {
public:
    struct AdFinished {
        bool wasCallToActionClicked = false;
        bool isCompletedView = false;
    };

    explicit SimVungleSdk(const SimulatedAdSettings* settings);

    void updateConsentStatus(bool accepted, const std::string& version);
    void init(const std::string& appId, const std::string& interstitialPlacement, const std::string& rewardedPlacement);
    void loadAd(const std::string& placement);
    bool isAdvertAvailable(const std::string& placement) const;
    /// False when the placement has no ad or another ad is on screen.
    bool playAd(const std::string& placement);
    void onPause() { setPaused(true); }
    void onResume() { setPaused(false); }
    bool isPaused() const { return paused; }
    bool consentAccepted() const { return consent; }

    void tick(double now);

    std::function<void()> onInitializeEvent;
    std::function<void(const std::string& placement, AdFinished)> onAdFinishedEvent;

private:
    void setPaused(bool p);
    SimulatedAdUnit* unit(const std::string& placement);
    bool pendingInit = false;
    bool initialized = false;
    bool consent = false;
    bool paused = false;
    std::string interstitialPlacement, rewardedPlacement;
    SimulatedAdUnit interstitial;
    SimulatedAdUnit rewarded;
};
