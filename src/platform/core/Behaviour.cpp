#include "platform/core/Behaviour.h"

#include <algorithm>
#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

RoutineHandle Behaviour::startRoutine(Routine routine) {
    if (!gameObject()->activeInHierarchy()) {
        Log::warning("Routine not started: object '" + gameObject()->name() + "' is inactive");
        return {};
    }
    return Engine::current().routines().start(this, std::move(routine));
}

void Behaviour::stopAllRoutines() { Engine::current().routines().stopAll(this); }

InvokeId Behaviour::invoke(std::function<void()> fn, float delay) {
    return Engine::current().invokes().schedule(this, std::move(fn), Time::time + delay, 0);
}

InvokeId Behaviour::invokeRepeating(std::function<void()> fn, float delay, float interval) {
    return Engine::current().invokes().schedule(this, std::move(fn), Time::time + delay, std::max(interval, 1e-4f));
}

void Behaviour::cancelInvoke(InvokeId id) { Engine::current().invokes().cancel(id); }
void Behaviour::cancelAllInvokes() { Engine::current().invokes().cancelAll(this); }
bool Behaviour::isInvoking() const { return Engine::current().invokes().hasAny(this); }

InvokeId InvokeScheduler::schedule(Behaviour* owner, std::function<void()> fn, double dueTime, float interval) {
    InvokeId id = nextId++;
    calls.push_back({id, Weak<Component>(owner), std::move(fn), dueTime, interval, Time::frameCount});
    return id;
}

void InvokeScheduler::cancel(InvokeId id) {
    for (auto& c : calls)
        if (c.id == id) c.cancelled = true;
}

void InvokeScheduler::cancelAll(const Behaviour* owner) {
    for (auto& c : calls)
        if (c.owner.get() == owner) c.cancelled = true;
}

bool InvokeScheduler::hasAny(const Behaviour* owner) const {
    return std::any_of(calls.begin(), calls.end(),
                       [owner](auto& c) { return !c.cancelled && c.owner.get() == owner; });
}

void InvokeScheduler::tick() {
    // Due calls run in due order; a call scheduled during this pass waits for the next frame.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (!calls[i].cancelled && calls[i].issuedFrame < Time::frameCount && calls[i].due <= Time::time + 1e-9)
            due.push_back(i);
    std::stable_sort(due.begin(), due.end(), [this](auto a, auto b) { return calls[a].due < calls[b].due; });
    std::vector<InvokeId> ids;
    for (auto i : due) ids.push_back(calls[i].id);
    for (InvokeId id : ids) {
        auto it = std::find_if(calls.begin(), calls.end(), [id](auto& c) { return c.id == id; });
        if (it == calls.end() || it->cancelled) continue;
        Component* owner = it->owner.get();
        if (!owner || owner->gameObject()->isDestroyQueued()) {
            it->cancelled = true;
            continue;
        }
        auto fn = it->fn;
        if (it->interval > 0) {
            it->due += it->interval;
            it->issuedFrame = Time::frameCount;
        } else {
            it->cancelled = true;
        }
        try {
            fn();
        } catch (const std::exception& e) {
            Log::error(std::string("Delayed call failed: ") + e.what());
        }
    }
    std::erase_if(calls, [](auto& c) { return c.cancelled || !c.owner; });
}
