/*
 * Runs the game frame by frame and carries components from creation to deletion. An attached
 * component passes through activateComponent() for awake and onEnable, then waits in pendingStart
 * until runStarts() finds it ready. Destruction only marks and queues; flushDestroyed() delivers
 * the last hooks and deletes, late in the frame. The queues hold weak references, so an entry
 * whose target has died is skipped. The cached behaviour list and the check on pending starts both
 * rest on the structure epoch, which has to move whenever the tree changes.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace {
Engine* currentEngine = nullptr;
}  // namespace

Engine::Engine(EngineConfig config) : cfg(config) {
    if (currentEngine) throw std::logic_error("only one Engine may exist at a time");
    currentEngine = this;
    structureChanged();  // nothing looked up over another engine's tree holds here
    Time::reset();
    Random::seed(cfg.seed);
}

// Systems are cleared after the scene objects, so an onDestroy can still reach them. currentEngine
// stays set until both are gone, because code run during the teardown may call current().
Engine::~Engine() {
    routineScheduler.stopEverything();
    invokeScheduler.clear();
    sceneManager.unloadAll();
    flushDestroyed();
    systems.clear();
    currentEngine = nullptr;
    structureChanged();
    // The clock belongs to the run: a run that ends paused must not leave the next one paused.
    Time::reset();
}

Engine& Engine::current() {
    if (!currentEngine) throw std::logic_error("no Engine is running");
    return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

Engine::BuildScope::BuildScope() { ++Engine::current().buildDepth; }

Engine::BuildScope::~BuildScope() {
    Engine& e = Engine::current();
    if (--e.buildDepth > 0) return;
    // Wake everything created inside the scope, in creation order.
    while (!e.pendingActivation.empty()) {
        // Moved out first: an awake that opens a scope of its own then fills and drains a fresh
        // list, not the one being walked.
        auto batch = std::move(e.pendingActivation);
        e.pendingActivation.clear();
        for (auto& w : batch)
            if (Component* c = w.get()) e.activateComponent(c);
    }
}

void Engine::componentAttached(Component* c) {
    if (buildDepth > 0) pendingActivation.emplace_back(c);
    else activateComponent(c);
}

void Engine::activateComponent(Component* c) {
    // A component attached and then enabled within one scope is queued twice; awoken and
    // enabledFired keep its hooks from firing again.
    if (buildDepth > 0) {
        pendingActivation.emplace_back(c);
        return;
    }
    GameObject* g = c->gameObject();
    if (!g || !g->activeInHierarchy() || c->destroyQueued) return;
    Weak<Component> self(c);
    // awake depends on the object being active, not on the component being enabled: a disabled
    // component wakes but gets no onEnable.
    if (!c->awoken) {
        c->awoken = true;
        Log::guarded("awake", [&] { c->awake(); });
        // awake may have destroyed or hidden its own object, so everything is checked again before
        // onEnable.
        if (!self || !g->activeInHierarchy() || c->destroyQueued) return;
    }
    if (c->enabledSelf && !c->enabledFired) {
        // Set before the callback, so a component that disables itself inside onEnable still gets
        // the matching onDisable.
        c->enabledFired = true;
        structureChanged();
        Log::guarded("onEnable", [&] { c->onEnable(); });
        // Turned off and on again before its start, a component is listed twice; runStarts() drops
        // the second entry by the started flag.
        if (self && !c->started) pendingStart.emplace_back(c);
    }
}

void Engine::runStarts() {
    // What waited last time can only become ready through a change of the tree.
    if (pendingStart.size() == startsChecked && startsCheckedEpoch == structureEpoch) return;
    while (!pendingStart.empty()) {
        auto batch = std::move(pendingStart);
        pendingStart.clear();
        std::vector<Weak<Component>> waiting;
        for (auto& w : batch) {
            Component* c = w.get();
            if (!c || c->started) continue;
            if (!c->isActiveAndEnabled()) {
                waiting.push_back(w);
                continue;
            }
            c->started = true;
            Log::guarded("start", [&] { c->start(); });
        }
        // Components that were not ready wait for a later frame; new ones started meanwhile run now.
        bool more = !pendingStart.empty();
        // Put back only after `more` was read: if they counted as new, one component that stays
        // disabled would keep this loop running for ever.
        pendingStart.insert(pendingStart.end(), waiting.begin(), waiting.end());
        if (!more) break;
    }
    // With 3 entries left at epoch 40, the next call returns at once unless the count differs from
    // 3 or the epoch has moved on.
    startsChecked = pendingStart.size();
    startsCheckedEpoch = structureEpoch;
}

// Runs several times a frame over the whole tree: no allocation per object and no casts.
void Engine::collectBehaviours(const GameObject& g, std::vector<Behaviour*>& out) {
    // The object's own flag is enough, because the walk comes down from the roots and an inactive
    // object cuts off its whole subtree.
    if (!g.activeSelf() || g.isDestroyQueued()) return;
    for (const auto& c : g.allComponents())
        if (c->isBehaviour && c->enabledFired && !c->destroyQueued) out.push_back(static_cast<Behaviour*>(c.get()));
    for (const auto& ch : g.children) collectBehaviours(*ch, out);
}

std::vector<Behaviour*> Engine::activeBehaviours() {
    // behavioursEpoch starts at 0 and the structure epoch at 1, so the first call builds the list.
    if (behavioursEpoch == structureEpoch) return behaviourList;
    behaviourList.clear();
    for (Scene* s : sceneManager.loadedScenes())
        for (GameObject* r : s->roots()) collectBehaviours(*r, behaviourList);
    behavioursEpoch = structureEpoch;
    return behaviourList;
}

// The list holds raw pointers, which last because deletion is deferred: a hook that ran
// flushDestroyed() could leave them dangling. Behaviours enabled during the walk wait for the next
// one.
void Engine::eachActiveBehaviour(const char* what, void (Behaviour::*hook)(), std::uint8_t unusedMark) {
    const std::vector<Behaviour*> list = activeBehaviours();
    // Every behaviour listed is active and enabled until the tree changes; only then ask each.
    const std::uint64_t takenAt = structureEpoch;
    for (Behaviour* b : list)
        if (!(b->unusedCallbacks() & unusedMark) && (structureEpoch == takenAt || b->isActiveAndEnabled()))
            Log::guarded(what, [&] { (b->*hook)(); });
}

void Engine::forEachSystem(const std::function<void(EngineSystem&)>& hook) {
    // By index: a hook may add a system (a service made on first use), which may grow the list.
    for (std::size_t i = 0; i < systems.size(); ++i) hook(*systems[i]);
}

void Engine::frame(float realDelta) {
    Time::unscaledDeltaTime = realDelta;
    Time::deltaTime = realDelta * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::realtimeSinceStartup += realDelta;
    ++Time::frameCount;

    forEachSystem([](EngineSystem& s) { s.frameBegin(); });
    runStarts();

    // Time left over is carried to the next frame: with a fixed step of 0.02 s, a frame of 0.05 s
    // runs two steps and keeps about 0.01 s. The small tolerance below lets a step run when
    // rounding leaves the sum just short.
    fixedAccumulator += Time::deltaTime;
    int steps = 0;
    const float frameDelta = Time::deltaTime;
    while (fixedAccumulator >= Time::fixedDeltaTime - 1e-6 && steps < cfg.maxFixedStepsPerFrame) {
        fixedAccumulator -= Time::fixedDeltaTime;
        ++steps;
        // Code called during a fixed step reads the step length as deltaTime; the frame's own
        // value returns after the loop, before update.
        Time::deltaTime = Time::fixedDeltaTime;
        forEachSystem([](EngineSystem& s) { s.fixedStep(Time::fixedDeltaTime); });
        eachActiveBehaviour("fixedUpdate", &Behaviour::fixedUpdate, Behaviour::unusedFixedUpdate);
        runStarts();
    }
    // At the cap the backlog is dropped: with 8 steps of 0.02 s, a frame of 1 s simulates 0.16 s
    // and forgets the rest.
    if (steps == cfg.maxFixedStepsPerFrame) fixedAccumulator = 0;
    Time::deltaTime = frameDelta;

    eachActiveBehaviour("update", &Behaviour::update, Behaviour::unusedUpdate);
    invokeScheduler.tick();
    routineScheduler.tick(false);
    forEachSystem([](EngineSystem& s) { s.animate(Time::deltaTime, Time::unscaledDeltaTime); });
    eachActiveBehaviour("lateUpdate", &Behaviour::lateUpdate, Behaviour::unusedLateUpdate);
    forEachSystem([](EngineSystem& s) { s.render(); });
    routineScheduler.tick(true);
    forEachSystem([](EngineSystem& s) { s.frameEnd(); });
    // Objects destroyed earlier in the frame stay in memory until here, so pointers taken by the
    // phases above hold. Scene loads come after it.
    flushDestroyed();
    if (sceneManager.processLoads()) forEachSystem([](EngineSystem& s) { s.sceneBuilt(); });
}

void Engine::runFrames(int count) {
    for (int i = 0; i < count && !quit; ++i) frame(cfg.headlessFrameTime);
}

void Engine::runSeconds(double gameSeconds) {
    // Rounds to the nearest frame: at 1/60 s a frame, 0.99 s is 59.4 frames and runs 59. A
    // negative time runs none.
    int frames = static_cast<int>(gameSeconds / cfg.headlessFrameTime + 0.5);
    runFrames(std::max(frames, 0));
}

void Engine::setApplicationPaused(bool paused) {
    for (Behaviour* b : activeBehaviours()) Log::guarded("onApplicationPause", [&] { b->onApplicationPause(paused); });
}

void Engine::queueDestroy(GameObject* g) {
    if (!g || g->destroyQueued) return;
    // The whole subtree is marked but only its root queued, since deleting the root takes the rest
    // along. A later request for a marked descendant is ignored.
    g->walk([](GameObject& o) { o.destroyQueued = true; });
    structureChanged();
    destroyQueue.emplace_back(g);
}

void Engine::queueDestroy(Component* c) {
    if (!c || c->destroyQueued) return;
    c->destroyQueued = true;
    structureChanged();
    componentDestroyQueue.emplace_back(c);
}

// Parents hear before their children, and nothing is deleted here. Only components that woke get
// onDestroy, and only those with an unmatched onEnable get onDisable.
void Engine::notifyDestroy(GameObject& root) {
    root.walk([](GameObject& g) {
        for (auto& c : g.allComponents()) {
            if (c->enabledFired) {
                c->enabledFired = false;
                Log::guarded("onDisable", [&] { c->onDisable(); });
            }
            if (c->awoken) Log::guarded("onDestroy", [&] { c->onDestroy(); });
        }
    });
}

void Engine::flushDestroyed() {
    if (destroyQueue.empty() && componentDestroyQueue.empty()) return;
    structureChanged();
    // onDestroy may queue more; loop until quiet.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        auto comps = std::move(componentDestroyQueue);
        componentDestroyQueue.clear();
        for (auto& w : comps) {
            Component* c = w.get();
            if (!c) continue;
            if (c->enabledFired) {
                c->enabledFired = false;
                Log::guarded("onDisable", [&] { c->onDisable(); });
            }
            if (c->awoken) Log::guarded("onDestroy", [&] { c->onDestroy(); });
            // The callbacks may have led to the component's deletion, so the weak reference is
            // asked again before its owner is touched.
            if (!w) continue;
            auto& list = c->owner->components;
            std::erase_if(list, [c](auto& p) { return p.get() == c; });
        }
        auto objs = std::move(destroyQueue);
        destroyQueue.clear();
        // Hooks run for the whole batch before the first deletion, so an onDestroy can still reach
        // other objects of the batch.
        for (auto& w : objs)
            if (GameObject* g = w.get()) notifyDestroy(*g);
        // Looked up afresh, as an object may already have gone together with its parent.
        for (auto& w : objs)
            if (GameObject* g = w.get()) g->detach();  // the returned owner deletes the tree here
    }
}

// Works at once, without the queue. The roots are moved out before deletion, so the scene's own
// list is already empty while the destructors run.
void Engine::destroyScene(Scene& scene) {
    structureChanged();
    for (GameObject* r : scene.roots()) notifyDestroy(*r);
    auto roots = std::move(scene.rootObjects);
    scene.rootObjects.clear();
    roots.clear();
}

// The scope holds back awake and onEnable until the object has its parent and position. The
// position is set last because it is a world position, which parenting afterwards would shift.
GameObject* instantiate(const Template& tpl, Vector3 position, GameObject* parent) {
    Engine::BuildScope scope;
    Scene* scene = parent ? parent->scene() : Engine::current().scenes().activeScene();
    GameObject* g = tpl(*scene);
    if (!g) return nullptr;
    if (parent) g->setParent(parent, false);
    g->transform().setPosition(position);
    return g;
}

// Without a position, the template's local transform is kept and so applies relative to the
// parent.
GameObject* instantiate(const Template& tpl, GameObject* parent) {
    Engine::BuildScope scope;
    Scene* scene = parent ? parent->scene() : Engine::current().scenes().activeScene();
    GameObject* g = tpl(*scene);
    if (g && parent) g->setParent(parent, false);
    return g;
}
