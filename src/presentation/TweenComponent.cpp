/*
 * Drives one property through applyAt from a 0-to-1 tween whose id is kept in `running`. play()
 * drops the old run, then calls begin() and applyAt(0), so the start value already shows during
 * `waitTime`.
 */
#include "presentation/TweenComponent.h"

#include "platform/core/GameObject.h"

void TweenComponent::onEnable() {
    if (autoPlay) play();
}

void TweenComponent::onDisable() { stop(); }

void TweenComponent::play() {
    stop();
    begin();
    applyAt(0);
    TweenParams p;
    p.time = tweenTime > 0 ? tweenTime : 0.0001f;
    p.delay = waitTime;
    p.ease = ease;
    p.ignoreTimeScale = ignoreTimeScale;
    p.loop = loop;
    Weak<Component> self(this);
    p.onStart = [self, this] {
        if (self) onStart();
    };
    p.onComplete = [self, this] {
        if (!self) return;
        // Cleared before the event, so a handler that calls play() keeps its new id.
        running = 0;
        onComplete();
    };
    running = Tweens::value(gameObject(), 0, 1, [self, this](float t) {
        if (self) applyAt(t);
    }, p);
}

void TweenComponent::stop() {
    if (running) Tweens::stop(running);
    running = 0;
}

bool TweenComponent::isPlaying() const { return running && Tweens::isRunning(running); }
