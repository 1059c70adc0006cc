#pragma once
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"

class GameObject;
class Text;

/// The full-screen overlay every simulated ad network shows its ads on: a "test ad" naming the
/// network, with a countdown in real seconds (it runs while the game is paused) and a close
/// button. Watching to the end and closing early are the two ways an ad ends; one ad shows at a
/// time. Lives on the persistent object next to the bridge and builds its overlay there.
///
/// Overlay structure (TestAdCanvas, a Canvas drawn above every other one):
///   0 Backdrop       Image, full screen, InputBlocker (nothing below takes presses)
///   1 Title          Text: the network and kind of ad ("Test Ad" for show())
///   2 Countdown      Text: whole seconds left
///   3 Caption        Text "Test ad"
///   4 CloseButton    Button with child 0 Text "Close"
class TestAd : public Behaviour {
public:
    static inline TestAd* instance = nullptr;

    /// Length of a video shown through show() in real seconds (5 by default).
    float seconds = 5.f;

    /// An ad that ends by itself one frame after it appeared (a simulated network's setting).
    enum class AutoEnd { NONE, WATCHED, CLOSED };
    struct Options {
        std::string title = "Test Ad";  ///< the network's name, shown large
        float seconds = 5.f;
        AutoEnd autoEnd = AutoEnd::NONE;
    };

    /// Starts an ad; false when one is already showing. `onEnd(watched)` runs once, later.
    bool showAd(const Options& options, std::function<void(bool watched)> onEnd);
    /// Starts a video titled "Test Ad"; false when one is already showing. Exactly one of the
    /// callbacks runs later.
    bool show(std::function<void()> onRewarded, std::function<void()> onClosed);
    /// The title of the ad on screen (empty when none).
    const std::string& title() const { return currentTitle; }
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
    Text* titleText = nullptr;
    bool showing = false;
    double endsAt = 0;
    long long shownFrame = 0;
    AutoEnd autoEnd = AutoEnd::NONE;
    std::string currentTitle;
    std::function<void(bool)> endCallback;
};
