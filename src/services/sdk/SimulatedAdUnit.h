#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "services/sdk/SimulatedAdSettings.h"

/// One full-screen ad slot of a simulated network (an interstitial or a rewarded video): a load
/// takes `loadDelay` real seconds and fills by `fillRate`; a loaded ad shows on the shared test ad
/// overlay (TestAd) and is used up. Driven by tick() from its SDK on the main thread; the SDK turns
/// the results into its own callback style. Settings are read through the pointer on every use.
class SimulatedAdUnit {
public:
    enum class State { IDLE, LOADING, LOADED, SHOWING };

    SimulatedAdUnit(std::string title, const SimulatedAdSettings* settings, std::uint32_t seed);

    /// Starts a load; ignored while loading, loaded or showing.
    void load();
    bool isLoaded() const { return current == State::LOADED; }
    /// Drops a load under way or a loaded ad (not one on screen).
    void reset() {
        if (current != State::SHOWING) current = State::IDLE;
    }
    State state() const { return current; }
    /// Shows the loaded ad on the overlay; false (nothing happens) when none is loaded or the
    /// overlay is busy. `onFinished(watched)` runs once, on the main thread, when it closes.
    bool show(std::function<void(bool watched)> onFinished);
    /// Advances a load (real seconds since start); a paused unit holds its timer.
    void tick(double now);
    void setPaused(bool paused);
    int loadRequests() const { return requests; }

    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onLoadFailed;

private:
    std::string title;
    const SimulatedAdSettings* settings;
    std::mt19937 random;
    State current = State::IDLE;
    double loadLeft = 0;
    double lastTick = -1;
    bool paused = false;
    int requests = 0;
    std::shared_ptr<char> life = std::make_shared<char>(0);
};
