/*
 * Keeps loaded and visible flags on top of an ad slot that does the timing, and updates them
 * before passing its results on.
 */
#include "services/sdk/SimulatedBannerUnit.h"

#include "services/TestBanner.h"

// network is declared before loader, so it is already built when the loader's title reads it.
SimulatedBannerUnit::SimulatedBannerUnit(std::string name, const SimulatedAdSettings* settings, std::uint32_t seed)
    : network(std::move(name)), loader(network + " banner", settings, seed) {
    loader.onLoaded = [this] {
        loaded = true;
        if (onLoaded) onLoaded();
    };
    loader.onLoadFailed = [this](const std::string& error) {
        loaded = false;
        if (onLoadFailed) onLoadFailed(error);
    };
}

SimulatedBannerUnit::~SimulatedBannerUnit() { hide(); }

void SimulatedBannerUnit::load() {
    // Without the reset in dispose, the loader would ignore the request while LOADING or LOADED.
    dispose();
    loader.load();
}

bool SimulatedBannerUnit::show() {
    if (!loaded) return false;
    visible = true;
    if (TestBanner::instance) TestBanner::instance->show(network);
    return true;
}

void SimulatedBannerUnit::hide() {
    if (visible && TestBanner::instance) TestBanner::instance->hide(network);
    visible = false;
}

void SimulatedBannerUnit::dispose() {
    hide();
    loader.reset();
    loaded = false;
}
