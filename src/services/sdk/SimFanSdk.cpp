/*
 * Forwards the events of two ad units and a banner to callback objects that the owner fills in.
 * The handlers look these objects up when an event fires, so callbacks can be set or replaced
 * after construction. Banner callbacks belong to the current view and go away with it.
 */
#include "services/sdk/SimFanSdk.h"

SimFanSdk::SimFanSdk(const SimulatedAdSettings* settings)
    : interstitial("Audience Network interstitial", settings, 301),
      rewarded("Audience Network rewarded video", settings, 302), banner("Audience Network", settings, 303) {
    interstitial.onLoaded = [this] { if (interstitialCallbacks.onLoaded) interstitialCallbacks.onLoaded(); };
    interstitial.onLoadFailed = [this](const std::string& e) { if (interstitialCallbacks.onError) interstitialCallbacks.onError(e); };
    rewarded.onLoaded = [this] { if (rewardedCallbacks.onLoaded) rewardedCallbacks.onLoaded(); };
    rewarded.onLoadFailed = [this](const std::string& e) { if (rewardedCallbacks.onError) rewardedCallbacks.onError(e); };
    // The view is tested first because disposeBanner leaves the pointer null.
    banner.onLoaded = [this] { if (bannerView && bannerView->onLoaded) bannerView->onLoaded(); };
    banner.onLoadFailed = [this](const std::string& e) { if (bannerView && bannerView->onError) bannerView->onError(e); };
}

void SimFanSdk::loadInterstitial(const std::string&) { interstitial.load(); }
void SimFanSdk::loadRewarded(const std::string&) { rewarded.load(); }

bool SimFanSdk::showInterstitial() {
    return interstitial.show([this](bool) { if (interstitialCallbacks.onClosed) interstitialCallbacks.onClosed(); });
}

bool SimFanSdk::showRewarded() {
    return rewarded.show([this](bool watched) {
        // Completion is reported before the close; an early close gives onClosed alone.
        if (watched && rewardedCallbacks.onComplete) rewardedCallbacks.onComplete();
        if (rewardedCallbacks.onClosed) rewardedCallbacks.onClosed();
    });
}

SimFanSdk::BannerView* SimFanSdk::createBanner(const std::string&, int height) {
    // Destroys the previous view, so a pointer returned earlier is no longer valid.
    disposeBanner();
    bannerView = std::make_unique<BannerView>();
    bannerView->height = height;
    // The result is reported in a later tick, which leaves the caller time to set callbacks on the
    // returned view.
    banner.load();
    return bannerView.get();
}

void SimFanSdk::disposeBanner() {
    banner.dispose();
    bannerView.reset();
}

void SimFanSdk::tick(double now) {
    interstitial.tick(now);
    rewarded.tick(now);
    banner.tick(now);
}
