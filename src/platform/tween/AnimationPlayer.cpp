/*
 * Plays named, timed animations on a single track and draws them as small offsets, scale factors
 * and a colour flash on a sprite object. Each update first moves the track through the queued
 * entries that are due, raising completions on the way, then computes the pose from the time since
 * the entry's start and applies it. Entries refer to animations by index, and applyPose remembers
 * what it last added so that the next call can take it out again.
 */
#include "platform/tween/AnimationPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/Time.h"

namespace {
constexpr float pi = std::numbers::pi_v<float>;
const std::string noAnimation;
}  // namespace

void AnimationPlayer::addAnimation(const std::string& name, float seconds, AnimationPose pose) {
    // An infinite or NaN length becomes 0, like a negative one, so the animation completes at
    // once.
    float length = std::isfinite(seconds) ? std::max(seconds, 0.f) : 0.f;
    // Redefining in place keeps the index that current and queued entries hold; a playing entry
    // takes the new length immediately.
    for (auto& a : animations)
        if (a.name == name) {
            a.seconds = length;
            a.pose = pose;
            return;
        }
    animations.push_back({name, length, pose});
}

const AnimationPlayer::Animation* AnimationPlayer::find(const std::string& name) const {
    for (auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

bool AnimationPlayer::hasAnimation(const std::string& name) const { return find(name) != nullptr; }

float AnimationPlayer::duration(const std::string& name) const {
    const Animation* a = find(name);
    return a ? a->seconds : 0.f;
}

bool AnimationPlayer::setAnimation(const std::string& name, bool loop) {
    const Animation* a = find(name);
    if (!a) {
        Log::warning("animation '" + name + "' not found on " + gameObject()->name());
        return false;
    }
    queued.clear();
    // The pointer difference is the index in the vector, which stays valid when a later
    // addAnimation reallocates it.
    current = Entry{static_cast<std::size_t>(a - animations.data()), loop, Time::time};
    completedCycles = 0;
    applyPose(poseAt(Time::time));
    return true;
}

bool AnimationPlayer::queue(const std::string& name, bool loop, float delay) {
    const Animation* a = find(name);
    if (!a) {
        Log::warning("animation '" + name + "' not found on " + gameObject()->name());
        return false;
    }
    // The new entry is timed against the last queued one, or the current one when nothing is
    // queued. With a predecessor that starts at 10 and lasts 2, a delay of 0.5 gives 10.5, 0 gives
    // 12 and -0.5 gives 11.5.
    const Entry* previous = !queued.empty() ? &queued.back() : current ? &*current : nullptr;
    double startAt;
    if (!previous) startAt = Time::time + std::max(delay, 0.f);
    else if (delay > 0) startAt = previous->start + delay;
    else startAt = previous->start + entryLength(*previous) + delay;
    queued.push_back(Entry{static_cast<std::size_t>(a - animations.data()), loop, std::max(startAt, Time::time)});
    return true;
}

void AnimationPlayer::clearTrack() {
    current.reset();
    queued.clear();
    completedCycles = 0;
    applyPose({});
}

const std::string& AnimationPlayer::currentAnimation() const {
    return current ? animations[current->animation].name : noAnimation;
}

bool AnimationPlayer::isComplete() const {
    return current && !current->loop && Time::time - current->start >= entryLength(*current) - 1e-9;
}

float AnimationPlayer::trackTime() const { return current ? static_cast<float>(Time::time - current->start) : 0.f; }

void AnimationPlayer::start() {
    if (!current && !startAnimation.empty()) setAnimation(startAnimation, startLoop);
}

void AnimationPlayer::update() {
    advance(Time::time);
    applyPose(poseAt(Time::time));
}

// Only the pose is removed; the entry keeps its absolute start time, so time spent disabled still
// counts once updates resume.
void AnimationPlayer::onDisable() { applyPose({}); }

void AnimationPlayer::advance(double now) {
    // Handlers may replace the track; re-read it after every event.
    for (int guard = 0; guard < 64; ++guard) {
        // Completions are counted only up to the next entry's start. With a length of 1 from time
        // 0, a follower at 1 and now at 1.2, the old entry completes before the follower takes
        // over.
        double until = queued.empty() ? now : std::min(now, queued.front().start);
        fireCompletions(until);
        if (queued.empty() || queued.front().start > now) return;
        current = queued.front();
        queued.pop_front();
        completedCycles = 0;
    }
}

void AnimationPlayer::fireCompletions(double until) {
    if (!current) return;
    double length = entryLength(*current);
    double t = until - current->start;
    long long cycles;
    // A zero length counts as one cycle even when looping, which avoids dividing by it and raises
    // the event once.
    if (length <= 0) cycles = 1;
    else if (current->loop) cycles = static_cast<long long>(std::floor(t / length + 1e-9));
    else cycles = t >= length - 1e-9 ? 1 : 0;
    // Several cycles passed in one frame raise one event: with length 0.5 and t = 1.6, the count
    // goes straight to 3.
    if (cycles <= completedCycles) return;
    // Stored before the event, because a handler that replaces the track resets the count to 0 and
    // must not have that overwritten.
    completedCycles = cycles;
    // Copied, since a handler may add animations and move the strings in the vector.
    std::string name = animations[current->animation].name;
    onComplete(name);
}

AnimationPlayer::Pose AnimationPlayer::poseAt(double now) const {
    Pose pose;
    if (!current || poseStrength == 0) return pose;
    const Animation& a = animations[current->animation];
    if (a.pose == AnimationPose::NONE || a.seconds <= 0) return pose;
    double t = now - current->start;
    if (t < 0 || (!current->loop && t >= a.seconds)) return pose;
    // Looping wraps here: 0.6 s into a 0.5 s animation is phase 0.2.
    float phase = static_cast<float>(std::fmod(t, static_cast<double>(a.seconds)) / a.seconds);
    float s = poseStrength;
    float hump = std::sin(pi * phase);        // 0 at both ends, 1 half-way
    float wave = std::sin(2 * pi * phase);    // one full breath per cycle
    if (hasPose(a.pose, AnimationPose::SQUASH)) {
        pose.scale.x *= 1 + 0.18f * s * hump;
        pose.scale.y *= 1 - 0.18f * s * hump;
    }
    if (hasPose(a.pose, AnimationPose::BOUNCE)) {
        pose.offset.y += 0.12f * s * hump;
        pose.scale.y *= 1 + 0.05f * s * hump;
    }
    if (hasPose(a.pose, AnimationPose::SHAKE)) pose.offset.x += 0.06f * s * std::sin(10 * pi * phase) * (1 - phase);
    if (hasPose(a.pose, AnimationPose::BREATHE)) {
        pose.scale.y *= 1 + 0.04f * s * wave;
        pose.scale.x *= 1 - 0.02f * s * wave;
    }
    // At strength 1 the flash is 0.8 at the start and 0.2 half-way; the clamp matters for larger
    // strengths.
    if (hasPose(a.pose, AnimationPose::FLASH)) pose.flash = std::clamp(0.8f * s * (1 - phase) * (1 - phase), 0.f, 1.f);
    return pose;
}

// The lookup is cached weakly, so it runs again after the visual is destroyed.
GameObject* AnimationPlayer::visual() {
    if (GameObject* g = visualObject.get()) return g;
    GameObject* self = gameObject();
    GameObject* g = self->getComponent<SpriteRenderer>() ? self : self->find("Visual");
    visualObject = Weak<GameObject>(g);
    visualRenderer = Weak<Component>(g ? g->getComponent<SpriteRenderer>() : nullptr);
    return g;
}

void AnimationPlayer::applyPose(const Pose& pose) {
    GameObject* g = visual();
    if (!g) {
        applied = pose;
        return;
    }
    // Offsets, not absolute values: tweens and game code may move the same visual meanwhile.
    Transform& tr = g->transform();
    tr.localPosition.x += pose.offset.x - applied.offset.x;
    tr.localPosition.y += pose.offset.y - applied.offset.y;
    if (applied.scale.x != 0) tr.localScale.x = tr.localScale.x / applied.scale.x * pose.scale.x;
    if (applied.scale.y != 0) tr.localScale.y = tr.localScale.y / applied.scale.y * pose.scale.y;
    if (auto* r = static_cast<SpriteRenderer*>(visualRenderer.get())) {
        // A colour that differs from the last flashed one was set by other code, so it becomes the
        // new base instead of being undone later.
        if (applied.flash == 0 || !(r->color == appliedColor)) baseColor = r->color;
        if (pose.flash > 0) {
            r->color = Color{baseColor.r + (1 - baseColor.r) * pose.flash, baseColor.g + (1 - baseColor.g) * pose.flash,
                             baseColor.b + (1 - baseColor.b) * pose.flash, baseColor.a};
            appliedColor = r->color;
        } else if (applied.flash > 0 && r->color == appliedColor) {
            r->color = baseColor;
        }
    }
    applied = pose;
}
