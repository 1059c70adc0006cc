#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "services/sdk/SimulatedAdUnit.h"

/// The banner slot of a simulated network: loads like an ad slot (delay, fill rate), then shows
/// on the shared banner strip (TestBanner) under the network's name until hidden or disposed.
/// A loaded banner stays loaded while hidden, as the networks' banner views do.
class SimulatedBannerUnit {
public:
    SimulatedBannerUnit(std::string network, const SimulatedAdSettings* settings, std::uint32_t seed);
    ~SimulatedBannerUnit();
    SimulatedBannerUnit(const SimulatedBannerUnit&) = delete;
    SimulatedBannerUnit& operator=(const SimulatedBannerUnit&) = delete;

    /// Starts loading (again); a banner on screen is taken down first.
    void load();
    bool isLoaded() const { return loaded; }
    bool isLoading() const { return loader.state() == SimulatedAdUnit::State::LOADING; }
    /// Puts the loaded banner on the strip; false when none is loaded.
    bool show();
    void hide();
    /// Drops the banner: hidden and no longer loaded.
    void dispose();
    bool isVisible() const { return visible; }
    void tick(double now) { loader.tick(now); }
    void setPaused(bool paused) { loader.setPaused(paused); }
    int loadRequests() const { return loader.loadRequests(); }

    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onLoadFailed;

private:
    std::string network;
    SimulatedAdUnit loader;  // only its load half is used
    bool loaded = false;
    bool visible = false;
};
