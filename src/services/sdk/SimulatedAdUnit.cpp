/*
 * Runs one ad slot as a small state machine. load goes from IDLE to LOADING, tick counts the delay
 * down and settles on LOADED or back on IDLE, and show holds SHOWING until the overlay reports the
 * end. The state changes before onLoaded, onLoadFailed or onFinished runs, so a handler may call
 * load from inside the last two.
 */
#include "services/sdk/SimulatedAdUnit.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "services/TestAd.h"

SimulatedAdUnit::SimulatedAdUnit(std::string adTitle, const SimulatedAdSettings* s, std::uint32_t seed)
    : title(std::move(adTitle)), settings(s), random(seed) {}

void SimulatedAdUnit::load() {
    if (current != State::IDLE) return;
    current = State::LOADING;
    loadLeft = settings->loadDelay;
    // Counts the delay from the request itself, not from the last tick before it.
    lastTick = Time::realtimeSinceStartup;
    ++requests;
}

void SimulatedAdUnit::setPaused(bool p) { paused = p; }

void SimulatedAdUnit::tick(double now) {
    const double step = lastTick < 0 ? 0 : now - lastTick;
    // Updated while paused too, so the time spent paused is not charged to the load on resume.
    lastTick = now;
    if (current != State::LOADING || paused) return;
    loadLeft -= step;
    if (loadLeft > 0) return;
    // The draw lies in [0, 1), so a fillRate of 1 fills each time and 0 never does.
    const bool filled = !settings->failLoads && std::uniform_real_distribution<double>(0, 1)(random) < settings->fillRate;
    if (filled) {
        current = State::LOADED;
        if (onLoaded) onLoaded();
    } else {
        current = State::IDLE;
        if (onLoadFailed) onLoadFailed(settings->failLoads ? "network error" : "no fill");
    }
}

bool SimulatedAdUnit::show(std::function<void(bool watched)> onFinished) {
    TestAd* overlay = TestAd::instance;
    if (current != State::LOADED || !overlay || overlay->isShowing()) return false;
    // Expires when this slot is destroyed; the overlay may still hold the end callback, which
    // captures a raw this.
    std::weak_ptr<char> alive = life;
    auto end = [this, alive, onFinished = std::move(onFinished)](bool watched) {
        if (alive.expired()) return;  // the network went away while its ad showed
        current = State::IDLE;
        if (onFinished) onFinished(watched);
    };
    TestAd::Options options;
    options.title = title;
    options.seconds = static_cast<float>(settings->adSeconds);
    if (settings->outcome == SimulatedAdSettings::Outcome::WATCHED) options.autoEnd = TestAd::AutoEnd::WATCHED;
    if (settings->outcome == SimulatedAdSettings::Outcome::CLOSED) options.autoEnd = TestAd::AutoEnd::CLOSED;
    if (!overlay->showAd(options, std::move(end))) return false;
    current = State::SHOWING;
    return true;
}
