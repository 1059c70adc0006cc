/*
 * Turns showing the object, the end of an animation or a plain delay into scene events.
 */
#include "presentation/OnEnabledGameObject.h"

#include "platform/core/GameObject.h"
#include "platform/tween/AnimationPlayer.h"

void OnEnabledGameObject::onEnable() { onStart(); }

void OnEnabledGameObject::setAnimationGraphic(const std::string& nameAnimation) {
    auto* player = gameObject()->getComponent<AnimationPlayer>();
    if (!player || !player->hasAnimation(nameAnimation)) return;
    player->setAnimation(nameAnimation, false);
    // The wait is timed from the animation's listed duration, not from a signal of the player.
    finish(player->duration(nameAnimation) + 0.1f);
}

void OnEnabledGameObject::setAnimation(const std::string& nameAnimation) { setAnimationGraphic(nameAnimation); }

// An inactive object starts no routine, so onComplete is not raised for that call. Nothing here
// stops an earlier wait when a new one begins.
void OnEnabledGameObject::finish(float time) {
    if (gameObject()->activeInHierarchy()) startRoutine(delayedComplete(time));
}

Routine OnEnabledGameObject::delayedComplete(float time) {
    co_await seconds(time);
    onComplete();
}
