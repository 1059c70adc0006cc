#pragma once
#include <functional>

#include "platform/core/Behaviour.h"

class GameObject;
class Text;

/// Our simulated rewarded video: a full-screen "test ad" overlay with a countdown in real seconds
/// (it runs while the game is paused). Watching to the end rewards; the close button ends it early
/// without reward. Lives on the persistent object next to the bridge and builds its overlay there.
///
/// Overlay structure (TestAdCanvas, a Canvas drawn above every other one):
///   0 Backdrop       Image, full screen, InputBlocker (nothing below takes presses)
///   1 Title          Text "Test Ad"
///   2 Countdown      Text: whole seconds left
///   3 CloseButton    Button with child 0 Text "Close"
class TestAd : public Behaviour {
public:
    static inline TestAd* instance = nullptr;

    /// Length of a video in real seconds; set before show (a setting, 5 by default).
    float seconds = 5.f;

    /// Starts a video; false when one is already showing. Exactly one of the callbacks runs later.
    bool show(std::function<void()> onRewarded, std::function<void()> onClosed);
    bool isShowing() const { return showing; }
    /// Seconds left of the current video (0 when none is showing).
    float remaining() const;
    /// Headless control: ends the current video as watched to the end (reward). False when none.
    bool watchToEnd();
    /// Headless control and close button: ends the current video early (no reward). False when none.
    bool close();

    GameObject* overlay() const { return overlayObject; }

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void buildOverlay();
    void finish(bool rewarded);
    GameObject* overlayObject = nullptr;
    Text* countdownText = nullptr;
    bool showing = false;
    double endsAt = 0;
    std::function<void()> rewardedCallback;
    std::function<void()> closedCallback;
};
