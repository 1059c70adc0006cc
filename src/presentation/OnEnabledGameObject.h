#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

class AnimationPlayer;

/// Scene events around an object's appearance: onStart when the object is shown, onComplete after
/// an animation played on request or after a given time. Both events are set by the scene.
class OnEnabledGameObject : public Behaviour {
public:
    Event<> onStart;
    Event<> onComplete;

    void onEnable() override;

    /// Plays `nameAnimation` once on the object's animation player (track 0), then raises
    /// onComplete after its duration plus 0.1 s. Nothing without a player or such an animation.
    void setAnimationGraphic(const std::string& nameAnimation);
    /// The same for the world animation; this engine has one animation player for both.
    void setAnimation(const std::string& nameAnimation);
    /// Raises onComplete after `time` scaled seconds.
    void finish(float time);

private:
    Routine delayedComplete(float time);
};
