#pragma once
#include <functional>

#include "platform/core/Behaviour.h"

/// The game's only way to advertising. Lives for the whole run on the persistent object; a second
/// bridge destroys its own object. Until the mediation layer exists, rewarded videos are our own
/// test ad (TestAd) and interstitials are never shown.
class BridgeController : public Behaviour {
public:
    static inline BridgeController* instance = nullptr;

    /// Shows a rewarded video. Exactly one callback runs later, on the main thread: onRewarded when
    /// the video was watched to the end, onClosed when it was closed early. Returns false (and runs
    /// neither) when no video can be shown, for example while another one is showing.
    /// Either callback may be empty.
    bool ShowRewardedAd(std::function<void()> onRewarded, std::function<void()> onClosed = {});
    /// Interstitial request. No interstitial can be shown yet: onClosed runs at once and the result
    /// is false. isNext: the player moves on (true) or replays / returns to the menu (false).
    bool ShowIntersitialAd(bool isNext, std::function<void()> onClosed = {});

    /// The publisher's community page (setting "urlFacebook") and photo page ("urlInstagram"):
    /// logs, runs the caller's reward event when present (at once: whether the player follows the
    /// page is not known), then opens the page in the browser. An address the device refuses
    /// (not http/https) is logged and not opened; the event has run all the same.
    void ShowFacebook(const std::function<void()>& onOpenFBRewarded = {});
    void ShowInstagram(const std::function<void()>& onInstaRewarded = {});

    void awake() override;
    void onDestroy() override;
};
