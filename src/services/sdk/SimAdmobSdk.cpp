/*
 * Simulates an ad SDK whose events arrive off the main thread. The ad and banner units advance in
 * tick, and their events pass through deliver, which starts a thread for each one. The next tick
 * joins those threads before it advances the units again.
 */
#include "services/sdk/SimAdmobSdk.h"

#include "platform/core/Log.h"

SimAdmobSdk::SimAdmobSdk(const SimulatedAdSettings* settings)
    : interstitial("AdMob interstitial", settings, 101), rewarded("AdMob rewarded video", settings, 102),
      banner("AdMob", settings, 103) {
    banner.onLoaded = [this] { deliver([this] { if (onBannerLoaded) onBannerLoaded(); }); };
    // The error text is captured by copy because the thread can outlive the reference.
    banner.onLoadFailed = [this](const std::string& e) { deliver([this, e] { if (onBannerFailed) onBannerFailed(e); }); };
}

// Destroying a joinable std::thread ends the program, and the callbacks still use this object's
// members.
SimAdmobSdk::~SimAdmobSdk() { joinCallbacks(); }

void SimAdmobSdk::initialize(const std::string& appId) {
    initialized = true;
    Log::info("AdMob: initialised with " + appId);
}

void SimAdmobSdk::deliver(std::function<void()> callback) {
    threads.emplace_back([callback = std::move(callback)] { callback(); });
}

void SimAdmobSdk::joinCallbacks() {
    // Must not be reached from one of these callbacks, since a thread cannot join itself.
    for (auto& t : threads)
        if (t.joinable()) t.join();
    threads.clear();
}

void SimAdmobSdk::tick(double now) {
    joinCallbacks();
    interstitial.tick(now);
    rewarded.tick(now);
    banner.tick(now);
}

void SimAdmobSdk::loadInterstitial(const std::string&) {
    if (initialized) interstitial.load();
}

void SimAdmobSdk::loadRewarded(const std::string&) {
    if (initialized) rewarded.load();
}

void SimAdmobSdk::loadBanner(const std::string&) {
    if (initialized) banner.load();
}

bool SimAdmobSdk::showInterstitial() {
    return interstitial.show([this](bool) { deliver([this] { if (onInterstitialClosed) onInterstitialClosed(); }); });
}

bool SimAdmobSdk::showRewarded() {
    return rewarded.show([this](bool watched) {
        // The reward is earned before the video closes, as the SDK reports it.
        deliver([this, watched] {
            // Both calls share one thread; on separate threads the close could overtake the
            // reward.
            if (watched && onRewardEarned) onRewardEarned();
            if (onRewardedClosed) onRewardedClosed();
        });
    });
}
