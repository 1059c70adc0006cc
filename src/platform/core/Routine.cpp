/*
 * Runs coroutines step by step: start and startChild resume one up to its first wait, the
 * awaitables record that wait in its RoutineState, and tick resumes those whose wait is over. The
 * scheduler's list holds top-level routines; a child hangs off its parent's state and is reached
 * through it. The state owns the coroutine frame once Routine::release has handed it over, and the
 * promise points back to the state. Routines that end stay listed until a tick sweeps them out.
 */
#include "platform/core/Routine.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle;
    bool resuming = false;  // a routine may stop itself (or its parent) while it runs
    RoutineStatus status = RoutineStatus::Running;
    Weak<Behaviour> owner;
    WaitKind wait = WaitKind::None;
    double target = 0;
    long long issuedFrame = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> child;
    RoutineState* parent = nullptr;

    // Ends the routine and, with the same status, the child it waits for. The first call decides
    // the status and later ones do nothing. A frame that is executing cannot be destroyed, so
    // while resuming is set the handle is left for resume to clean up.
    void finish(RoutineStatus how) {
        if (status != RoutineStatus::Running) return;
        status = how;
        if (child) child->finish(how);
        child.reset();
        if (handle && !resuming) {
            handle.destroy();
            handle = {};
        }
    }
    ~RoutineState() { finish(RoutineStatus::Stopped); }
};

// Rethrows to learn the exception's type. Because it then returns normally, the coroutine reaches
// its final suspend and counts as Done, so a parent awaiting it goes on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::error("Routine failed with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = o.handle;
        o.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

// Starts the awaited routine as a child; release keeps the Routine object from destroying the
// frame. Returning false resumes the parent at once, so awaiting a routine that never waits costs
// no frame.
bool Routine::await_suspend(Handle parent) {
    RoutineState* ps = parent.promise().state;
    auto child = Engine::current().routines().startChild(*ps, release());
    if (child->status != RoutineStatus::Running) return false;  // finished at once: go on
    ps->wait = WaitKind::Child;
    ps->child = child;
    return true;
}

RoutineStatus RoutineHandle::status() const {
    return state ? state->status : RoutineStatus::Stopped;
}

void RoutineHandle::stop() {
    if (state) state->finish(RoutineStatus::Stopped);
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    s->wait = realTime ? WaitKind::RealSeconds : WaitKind::Seconds;
    s->target = (realTime ? Time::realtimeSinceStartup : Time::time) + seconds;
    s->issuedFrame = Time::frameCount;
}

void WaitFrame::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    s->wait = endOfFrame ? WaitKind::EndOfFrame : WaitKind::NextFrame;
    s->issuedFrame = Time::frameCount;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::Until;
    s->predicate = predicate;
    s->issuedFrame = Time::frameCount;
}

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() { stopEverything(); }

RoutineHandle RoutineScheduler::start(Behaviour* owner, Routine routine) {
    auto s = std::make_shared<RoutineState>();
    s->handle = routine.release();
    s->owner = owner;
    // An empty Routine, such as a moved-from one, gives a handle that is already Done.
    if (!s->handle) {
        s->status = RoutineStatus::Done;
        return RoutineHandle(s);
    }
    // Must be set before the first resume, since the awaitables find their state through the
    // promise.
    s->handle.promise().state = s.get();
    // Listed before it runs, so a stopAll made during the first step finds it too.
    routines.push_back(s);
    resume(*s);
    return RoutineHandle(s);
}

std::shared_ptr<RoutineState> RoutineScheduler::startChild(RoutineState& parent, Routine::Handle child) {
    auto s = std::make_shared<RoutineState>();
    s->handle = child;
    s->owner = parent.owner;
    s->parent = &parent;
    s->handle.promise().state = s.get();
    // Children are driven by their parent's wait, not the main list, so they stop with it.
    s->wait = WaitKind::None;
    resume(*s);
    return s;
}

void RoutineScheduler::resume(RoutineState& s) {
    // The routine may stop its parent, which drops the parent's pointer to this state while it is
    // still in use here.
    auto keepAlive = s.shared_from_this();
    // Cleared before resuming, because the next co_await writes the new wait during the resume
    // call.
    s.wait = WaitKind::None;
    s.predicate = nullptr;
    s.resuming = true;
    s.handle.resume();
    // Cleared before the finish call below, which would otherwise leave the frame alive.
    s.resuming = false;
    if (s.status != RoutineStatus::Running) {
        // stopped from inside: its frame could not be destroyed while running
        if (s.handle) s.handle.destroy();
        s.handle = {};
    } else if (s.handle.done()) {
        s.finish(RoutineStatus::Done);
    }
}

namespace {
bool ownerAlive(const RoutineState& s) {
    Behaviour* b = s.owner.get();
    return b && !b->gameObject()->isDestroyQueued() && b->gameObject()->activeInHierarchy();
}

bool waitOver(RoutineState& s, bool endPhase) {
    switch (s.wait) {
        case WaitKind::None: return !endPhase;
        // The frame test makes seconds(0) issued in frame 10 wait for frame 11, though its target
        // is already reached. The 1e-9 absorbs rounding in the summed target.
        case WaitKind::Seconds: return !endPhase && s.issuedFrame < Time::frameCount && Time::time >= s.target - 1e-9;
        case WaitKind::RealSeconds:
            return !endPhase && s.issuedFrame < Time::frameCount && Time::realtimeSinceStartup >= s.target - 1e-9;
        case WaitKind::NextFrame: return !endPhase && s.issuedFrame < Time::frameCount;
        case WaitKind::EndOfFrame: return endPhase;
        // Needs no later frame, unlike the timed waits: a wait issued before this frame's routine
        // phase can end in it.
        case WaitKind::Until: return !endPhase && s.predicate && s.predicate();
        case WaitKind::Child: return false;
    }
    return false;
}
}  // namespace

void RoutineScheduler::tick(bool endOfFramePhase) {
    // By index rather than over a copy: the list's shared pointers count atomically, and copying
    // them was most of a tick. Routines started meanwhile wait for the next tick; the list only
    // shrinks below, or all at once in stopEverything(), after which nothing here is touched.
    const std::uint64_t startedIn = generation;
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Walk down to the innermost running child: it is the one that waits.
        RoutineState* s = routines[i].get();
        if (s->status != RoutineStatus::Running) continue;
        // Tested before the wait, so a routine whose owner is gone stops in either phase, even
        // midway through a long wait.
        if (!ownerAlive(*s)) {
            s->finish(RoutineStatus::Stopped);
            continue;
        }
        RoutineState* inner = s;
        while (inner->wait == WaitKind::Child && inner->child) inner = inner->child.get();
        if (!waitOver(*inner, endOfFramePhase)) continue;
        // Noted before resuming, since the child links can change while the routine runs. If A
        // awaits B and B awaits C, the chain is A, B, C: when C ends B is resumed, and A follows
        // in the same tick only if B ends too.
        chain.clear();
        for (RoutineState* c = s; c != inner; c = c->child.get()) chain.push_back(c);
        chain.push_back(inner);
        resume(*inner);
        if (generation != startedIn) return;
        // A finished child hands control back to its parents, which go on at once.
        for (std::size_t c = chain.size() - 1; c > 0; --c) {
            if (chain[c]->status == RoutineStatus::Running) break;
            RoutineState* p = chain[c - 1];
            p->child.reset();
            if (p->status != RoutineStatus::Running || !ownerAlive(*p)) break;
            resume(*p);
            if (generation != startedIn) return;
        }
    }
    std::erase_if(routines, [](auto& r) { return r->status != RoutineStatus::Running; });
}

// Also ends routines whose owner no longer exists. Entries are only marked, not erased, because a
// routine may call this while tick is indexing the list.
void RoutineScheduler::stopAll(const Behaviour* owner) {
    for (auto& r : routines)
        if (r->owner.get() == owner || !r->owner) r->finish(RoutineStatus::Stopped);
}

void RoutineScheduler::stopEverything() {
    ++generation;
    // Moved out first, because destroying frames runs the destructors of their locals; a routine
    // started from there joins the emptied list instead of disturbing this loop.
    auto all = std::move(routines);
    routines.clear();
    for (auto& r : all) r->finish(RoutineStatus::Stopped);
}

// Goes by status because ended routines linger until the next sweep. Children are not in the list
// and so not counted.
int RoutineScheduler::runningCount() const {
    return static_cast<int>(std::count_if(routines.begin(), routines.end(),
                                          [](auto& r) { return r->status == RoutineStatus::Running; }));
}
