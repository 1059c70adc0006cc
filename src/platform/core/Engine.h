#pragma once
#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/CachedCast.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Weak.h"

class Component;
class GameObject;

/// A piece of the engine driven at fixed points of the frame (input, physics, rendering, audio).
/// Systems are owned by the Engine and destroyed after every scene object.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Start of the frame, before any game code (input is gathered here).
    virtual void frameBegin() {}
    /// One fixed step of `dt` seconds, before the behaviours' fixedUpdate.
    virtual void fixedStep(float /*dt*/) {}
    /// After update, delayed calls and routines, before lateUpdate (tweens run here).
    virtual void animate(float /*scaledDelta*/, float /*realDelta*/) {}
    /// After lateUpdate.
    virtual void render() {}
    /// After end-of-frame routines, before deferred destruction.
    virtual void frameEnd() {}
    /// Last in a frame whose end switched scenes, once the new scene is built and awake.
    virtual void sceneBuilt() {}
};

struct EngineConfig {
    bool headless = true;
    bool debug = false;             ///< debug keys are honoured only when set
    std::uint64_t seed = 0;
    float headlessFrameTime = 1.f / 60.f;
    int maxFixedStepsPerFrame = 8;  ///< keeps a slow frame from spiralling
};

/// The running engine: scenes, time, routines, delayed calls and the systems (input, physics,
/// tweens, audio, rendering, the store), which live in the subsystem folders beside core/.
/// One exists at a time (the platform's service); game code reaches it through Engine::current().
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    const EngineConfig& config() const { return cfg; }
    SceneManager& scenes() { return sceneManager; }
    RoutineScheduler& routines() { return routineScheduler; }
    InvokeScheduler& invokes() { return invokeScheduler; }

    /// Adds a system; systems run in the order added. Returns the system.
    template <class T>
    T* addSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems.push_back(std::move(system));
        return raw;
    }
    /// The system of type T, added (made from `args`) the first time it is asked for.
    template <class T, class... Args>
    T& systemOrAdd(Args&&... args) {
        if (T* existing = system<T>()) return *existing;
        return *addSystem(std::make_unique<T>(std::forward<Args>(args)...));
    }
    template <class T>
    T* system() const {
        for (auto& s : systems)
            if (auto* t = cachedCast<T>(s.get())) return t;
        return nullptr;
    }

    /// Runs one whole frame in which `realDelta` seconds passed.
    void frame(float realDelta);
    /// Runs frames of the headless frame time.
    void runFrames(int count);
    void runSeconds(double gameSeconds);
    /// Delivers onApplicationPause to every behaviour.
    void setApplicationPaused(bool paused);

    /// Game time waiting for the next fixed step (below one step); replays restore it with a level.
    double fixedTimeCarry() const { return fixedAccumulator; }
    void setFixedTimeCarry(double carry) { fixedAccumulator = carry; }

    void requestQuit() { quit = true; }
    bool quitRequested() const { return quit; }

    /// Objects created while a scope is open get awake/onEnable when the outermost scope closes,
    /// so a template's whole tree exists before any of its behaviours wakes.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    // Lifecycle plumbing for GameObject and Component.
    void componentAttached(Component* c);
    void activateComponent(Component* c);
    void queueDestroy(GameObject* g);
    void queueDestroy(Component* c);
    void destroyScene(Scene& scene);
    /// Runs deferred destruction now (normally the last step of a frame).
    void flushDestroyed();
    /// Enabled behaviours on active objects, in tree order (persistent scene first). The list is
    /// kept between calls and taken again only after the tree changed (structureChanged()).
    /// A copy, so a walk over it survives callbacks that change the tree.
    std::vector<Behaviour*> activeBehaviours();
    /// The object tree changed in a way that can change which behaviours run or in which order:
    /// an object made, moved, reordered, shown, hidden or queued for destruction, a component
    /// added, enabled, disabled or queued. The tree's own operations call it.
    static void structureChanged() { ++structureEpoch; }
    /// Changes with every structureChanged(): a lookup over the tree stays good while it is the same.
    /// One count for the process, so objects outside a running engine are counted too.
    static std::uint64_t structureVersion() { return structureEpoch; }

private:
    static void collectBehaviours(const GameObject& g, std::vector<Behaviour*>& out);
    void forEachSystem(const std::function<void(EngineSystem&)>& hook);
    void eachActiveBehaviour(const char* what, void (Behaviour::*hook)(), std::uint8_t unusedMark);
    void runStarts();
    void notifyDestroy(GameObject& g);
    EngineConfig cfg;
    SceneManager sceneManager;
    RoutineScheduler routineScheduler;
    InvokeScheduler invokeScheduler;
    std::vector<std::unique_ptr<EngineSystem>> systems;
    int buildDepth = 0;
    std::vector<Weak<Component>> pendingActivation;
    std::vector<Weak<Component>> pendingStart;
    std::vector<Weak<GameObject>> destroyQueue;
    std::vector<Weak<Component>> componentDestroyQueue;
    double fixedAccumulator = 0;
    static inline std::uint64_t structureEpoch = 1;  // bumped on every change of the tree that matters to walks
    std::uint64_t behavioursEpoch = 0;      // the epoch the behaviour list was taken at
    std::vector<Behaviour*> behaviourList;
    std::uint64_t startsCheckedEpoch = 0;   // pending starts that were not ready stay so until a change
    std::size_t startsChecked = 0;
    bool quit = false;
};

/// Builds a template's object tree and places it, as the engine's Instantiate does.
/// `parent` may be null (root of the active scene). Returns the new root.
using Template = std::function<GameObject*(Scene&)>;
GameObject* instantiate(const Template& tpl, Vector3 position, GameObject* parent = nullptr);
GameObject* instantiate(const Template& tpl, GameObject* parent = nullptr);
