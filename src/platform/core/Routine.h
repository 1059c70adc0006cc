#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Weak.h"

class Behaviour;
struct RoutineState;

/// A timed routine: a C++20 coroutine run by the engine on behalf of a Behaviour.
///   Routine blink(GameObject* g) { g->setActive(false); co_await seconds(0.5f); g->setActive(true); }
/// Start it with Behaviour::startRoutine; awaiting another Routine runs it and waits for its end.
/// A routine stops when stopped by handle, when its owner is destroyed or its object becomes inactive.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it as a child with the same owner.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

    Handle release() {
        Handle h = handle;
        handle = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

enum class RoutineStatus { Running, Done, Stopped };

/// Observes a started routine. Copies share the routine; a default handle refers to nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state(std::move(s)) {}
    RoutineStatus status() const;
    bool isRunning() const { return status() == RoutineStatus::Running; }
    void stop();

private:
    std::shared_ptr<RoutineState> state;  // keeps only the status once the routine has ended
};

// Awaitables, usable only inside a Routine.
struct WaitSeconds {
    double seconds;
    bool realTime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitFrame {
    bool endOfFrame;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits scaled seconds (stops while the time scale is 0).
inline WaitSeconds seconds(double s) { return {s, false}; }
/// Waits real seconds, whatever the time scale.
inline WaitSeconds realSeconds(double s) { return {s, true}; }
/// Resumes in the routine phase of the next frame.
inline WaitFrame nextFrame() { return {false}; }
/// Resumes after this frame has been rendered.
inline WaitFrame endOfFrame() { return {true}; }
/// Resumes in the first routine phase where the predicate holds.
inline WaitUntil until(std::function<bool()> predicate) { return {std::move(predicate)}; }

/// Runs every routine of the engine in start order.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts the routine at once: it runs until its first wait before this returns.
    RoutineHandle start(Behaviour* owner, Routine routine);
    /// Resumes the routines whose wait is over. `endOfFramePhase` resumes only end-of-frame waits.
    void tick(bool endOfFramePhase);
    void stopAll(const Behaviour* owner);
    void stopEverything();
    int runningCount() const;

    // used by the awaitables and Routine
    std::shared_ptr<RoutineState> startChild(RoutineState& parent, Routine::Handle child);

private:
    void resume(RoutineState& s);
    std::vector<std::shared_ptr<RoutineState>> routines;
    std::vector<RoutineState*> chain;  // kept between ticks so that a tick allocates nothing
    std::uint64_t generation = 0;      // bumped by stopEverything(), which ends a running tick
};
