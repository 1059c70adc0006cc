#pragma once
#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

class Collider2D;

/// What a begin-contact reports: the other collider and the first contact point (world units).
struct Collision2D {
    Collider2D* collider = nullptr;  ///< the other collider
    GameObject* gameObject = nullptr;
    Vector2 point;
    Vector2 normal;
};

using InvokeId = std::uint64_t;

/// A scripted component: the per-frame callbacks, physics callbacks, routines and delayed calls.
/// Callbacks run only while the component is enabled and its object active in the hierarchy.
class Behaviour : public Component {
public:
    Behaviour() { isBehaviour = true; }

    // A class that has no use for a per-frame callback leaves it alone: the first call of an
    // empty one marks it, and the engine calls it no more (most behaviours use one of the three).
    // So an override never calls these.
    virtual void update() { unusedHooks |= unusedUpdate; }
    virtual void fixedUpdate() { unusedHooks |= unusedFixedUpdate; }
    virtual void lateUpdate() { unusedHooks |= unusedLateUpdate; }
    /// Delivered after the physics step, never inside Box2D's callback.
    virtual void onCollisionEnter2D(const Collision2D&) {}
    virtual void onTriggerEnter2D(Collider2D*) {}
    virtual void onApplicationPause(bool) {}

    /// Starts a routine owned by this behaviour; it runs until its first wait before returning.
    /// Refused (logged) when the object is inactive, as the engine does.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& handle) { handle.stop(); }
    void stopAllRoutines();

    /// Calls `fn` after `delay` scaled seconds (at the earliest in the next frame's delayed-call phase).
    InvokeId invoke(std::function<void()> fn, float delay);
    /// Calls `fn` after `delay`, then every `interval` scaled seconds until cancelled.
    InvokeId invokeRepeating(std::function<void()> fn, float delay, float interval);
    void cancelInvoke(InvokeId id);
    void cancelAllInvokes();
    bool isInvoking() const;

    void onDestroy() override {}

    static constexpr std::uint8_t unusedUpdate = 1, unusedFixedUpdate = 2, unusedLateUpdate = 4;
    /// Which of the per-frame callbacks this behaviour's class leaves empty, as far as seen.
    std::uint8_t unusedCallbacks() const { return unusedHooks; }

private:
    std::uint8_t unusedHooks = 0;
};

/// Delayed calls of every behaviour, in the order they fall due.
class InvokeScheduler {
public:
    InvokeId schedule(Behaviour* owner, std::function<void()> fn, double dueTime, float interval);
    void cancel(InvokeId id);
    void cancelAll(const Behaviour* owner);
    bool hasAny(const Behaviour* owner) const;
    void tick();
    void clear() { calls.clear(); }

private:
    struct Call {
        InvokeId id;
        Weak<Component> owner;
        std::function<void()> fn;
        double due;
        float interval;  // 0 = once
        long long issuedFrame;
        bool cancelled = false;
    };
    std::vector<Call> calls;
    InvokeId nextId = 1;
};
