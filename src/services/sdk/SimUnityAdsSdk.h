#pragma once
#include <functional>
#include <string>

#include "services/sdk/SimulatedAdUnit.h"

/// Simulated Unity Ads SDK: placements load by themselves once initialised and again after each
/// show; the listener hears how each shown ad finished, on the main thread.
class SimUnityAdsSdk {
public:
    enum class ShowResult { FAILED, SKIPPED, FINISHED };

    explicit SimUnityAdsSdk(const SimulatedAdSettings* settings);

    /// `listener(placement, result)`.
    void initialize(const std::string& gameId, bool testMode, std::function<void(const std::string&, ShowResult)> listener);
    bool isInitialized() const { return initialized; }
    /// The two placements of this game; set before initialize.
    void setPlacements(const std::string& interstitialPlacement, const std::string& rewardedPlacement);
    bool isReady(const std::string& placement) const;
    /// False when the placement is not ready or another ad is on screen (then nothing is heard).
    bool show(const std::string& placement);

    void tick(double now);

private:
    SimulatedAdUnit* unit(const std::string& placement);
    bool initialized = false;
    std::string interstitialPlacement, rewardedPlacement;
    SimulatedAdUnit interstitial;
    SimulatedAdUnit rewarded;
    std::function<void(const std::string&, ShowResult)> onFinish;
};
