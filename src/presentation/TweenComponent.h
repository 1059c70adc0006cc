#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

/// A tween a scene puts on an interface object: each time the object is shown (with `autoPlay`)
/// or on play(), one property runs from a start value to an end value. The kinds (TweenAlpha,
/// TweenFill, TweenPosition, TweenRotation, TweenScale, TweenShake) say which property; the
/// position, rotation and scale kinds put the object at the start value before each run.
/// onStart is raised when the tween begins (after `waitTime`), onComplete when it ends (never for
/// a looping one). Hiding the object stops the run where it is.
class TweenComponent : public Behaviour {
public:
    std::string tweenName;      ///< for the scene's own bookkeeping; not used by the tween
    bool autoPlay = true;
    float waitTime = 0;         ///< seconds before the run starts
    float tweenTime = 0.5f;     ///< seconds of one run
    TweenLoop loop = TweenLoop::None;
    Ease ease = Ease::EaseOutQuad;
    bool ignoreTimeScale = true;  ///< menus and popups also animate in a paused game
    Event<> onStart;
    Event<> onComplete;

    void onEnable() override;
    void onDisable() override;

    /// Starts a run from the start value (a running one is replaced).
    void play();
    void stop();
    bool isPlaying() const;

protected:
    /// Called when a run is set up, before its first frame: capture or apply the start value.
    virtual void begin() {}
    /// The eased progress of the run, 0 at the start value and 1 at the end value (an easing with
    /// overshoot leaves 0..1).
    virtual void applyAt(float t) = 0;

private:
    TweenId running = 0;
};
