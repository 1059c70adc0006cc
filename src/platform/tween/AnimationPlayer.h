#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Vector.h"
#include "platform/core/Weak.h"

class GameObject;
class SpriteRenderer;

/// How an animation moves the visual; members combine with |.
enum class AnimationPose : unsigned {
    NONE = 0,
    SQUASH = 1,   ///< wider and flatter, then back
    BOUNCE = 2,   ///< a hop up and down
    FLASH = 4,    ///< colour jumps towards white and fades back
    SHAKE = 8,    ///< a dying side-to-side shake
    BREATHE = 16, ///< a slow rise and fall of the height (idle)
};
constexpr AnimationPose operator|(AnimationPose a, AnimationPose b) {
    return static_cast<AnimationPose>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasPose(AnimationPose set, AnimationPose one) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(one)) != 0;
}

/// Stands for a skeletal animation: named animations with durations played on one track
/// (track 0), drawn as a procedural pose of the visual: the object itself when it carries a
/// SpriteRenderer, otherwise its first child named "Visual". Times are scaled game seconds.
///
/// Track semantics follow the skeletal runtime: `setAnimation` replaces the current entry and
/// drops the queue; a non-looping animation that has played out stays current (holding its rest
/// pose, `isComplete()` true) until something replaces it. The pose is applied as offsets on top of
/// whatever else moves the visual, and removed again when an animation ends or the player is disabled.
class AnimationPlayer : public Behaviour {
public:
    /// Adds or redefines an animation; `seconds` <= 0 makes an animation that completes at once.
    void addAnimation(const std::string& name, float seconds, AnimationPose pose = AnimationPose::NONE);
    bool hasAnimation(const std::string& name) const;
    /// False until an animation is added (the runtime's "no animation state").
    bool hasState() const { return !animations.empty(); }
    /// Length of one play in seconds; 0 when unknown.
    float duration(const std::string& name) const;

    /// Plays `name` on track 0 from its start, dropping queued entries. Unknown names are logged
    /// and change nothing (false).
    bool setAnimation(const std::string& name, bool loop);
    /// Queues `name` after the last entry of the track. `delay` > 0: seconds after that entry
    /// starts; `delay` <= 0: that entry's duration (one cycle when looping) plus `delay`. A start in
    /// the past is moved to now. On an empty track it starts after max(delay, 0). False when unknown.
    bool queue(const std::string& name, bool loop, float delay);
    /// Empties the track and restores the pose.
    void clearTrack();

    /// The current animation's name; "" when the track is empty.
    const std::string& currentAnimation() const;
    bool isLooping() const { return current && current->loop; }
    /// A non-looping current animation has played out.
    bool isComplete() const;
    /// Seconds since the current animation started (0 when none).
    float trackTime() const;
    int queuedCount() const { return static_cast<int>(queued.size()); }

    /// Raised with the name each time an animation completes (every cycle of a looping one, at
    /// most once per frame). Handlers may set or queue animations.
    Event<const std::string&> onComplete;

    /// Multiplies every pose amplitude; 0 turns the drawing off.
    float poseStrength = 1;
    /// Played (looping when `startLoop`) at start when set and the track is still empty.
    std::string startAnimation;
    bool startLoop = true;

    void start() override;
    void update() override;
    void onDisable() override;

private:
    struct Animation {
        std::string name;
        float seconds;
        AnimationPose pose;
    };
    struct Entry {
        std::size_t animation;
        bool loop;
        double start;  // Time::time
    };
    struct Pose {
        Vector2 offset;
        Vector2 scale{1, 1};
        float flash = 0;
    };
    const Animation* find(const std::string& name) const;
    double entryLength(const Entry& e) const { return animations[e.animation].seconds; }
    void advance(double now);
    void fireCompletions(double until);
    Pose poseAt(double now) const;
    void applyPose(const Pose& pose);
    GameObject* visual();

    std::vector<Animation> animations;
    std::optional<Entry> current;
    std::deque<Entry> queued;
    long long completedCycles = 0;

    Weak<GameObject> visualObject;
    Weak<Component> visualRenderer;
    Pose applied;
    Color baseColor;
    Color appliedColor;
};
