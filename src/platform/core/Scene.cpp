/*
 * Keeps scenes as named lists of owned roots and replaces the active one by running a registered
 * builder. loadSceneAsync and loadScene only record a request in pending; processLoads counts
 * calls and then goes through switchTo, which loadImmediately calls directly. The persistent scene
 * stays out of that swap, so roots moved there by dontDestroyOnLoad outlive it.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

Scene::Scene(std::string name) : sceneName(std::move(name)) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    out.reserve(rootObjects.size());
    for (auto& r : rootObjects) out.push_back(r.get());
    return out;
}

// Splits off the first name and leaves the rest to GameObject::find: "Canvas/Panel/Text" looks for
// "Panel/Text" under a root "Canvas". When that fails, later roots of the same name are tried.
GameObject* Scene::find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& r : rootObjects) {
        if (r->name() != head) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* g = r->find(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

SceneManager::SceneManager()
    : persistent(std::make_unique<Scene>("DontDestroyOnLoad")), active(std::make_unique<Scene>("Untitled")) {}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(const std::string& name, Builder builder) {
    for (auto& [n, b] : builders)
        if (n == name) {
            // Registering a name again replaces its builder, so names stay unique in the list.
            b = std::move(builder);
            return;
        }
    builders.emplace_back(name, std::move(builder));
}

bool SceneManager::hasScene(const std::string& name) const {
    return std::any_of(builders.begin(), builders.end(), [&](auto& p) { return p.first == name; });
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' is not registered");
        return op;
    }
    // A newer request takes the place of one still pending, whose operation then makes no further
    // progress.
    pending = op;
    pendingFrames = 0;
    return op;
}

void SceneManager::loadScene(const std::string& name) {
    loadSceneAsync(name);
    if (pending) pendingFrames = 3;  // switch at the end of this frame
}

void SceneManager::processLoads() {
    if (!pending) return;
    // Loading is spread over a few frames so progress can be shown; the scene then switches at once.
    ++pendingFrames;
    // After loadSceneAsync, three calls report 0.3, 0.6 and 0.9 and the fourth switches. loadScene
    // presets the count to 3, so the very next call switches.
    if (pendingFrames < 4) {
        pending->progress = std::min(0.9f, 0.3f * static_cast<float>(pendingFrames));
        return;
    }
    auto op = pending;
    // Cleared before the switch so that a load requested by the builder is kept for later frames.
    pending.reset();
    switchTo(op->sceneName);
    op->progress = 1.0f;
    op->isDone = true;
}

void SceneManager::loadImmediately(const std::string& name) {
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' is not registered");
        return;
    }
    switchTo(name);
}

// The name must be registered, which callers check with hasScene, as the lookup result is used
// untested.
void SceneManager::switchTo(const std::string& name) {
    Engine& engine = Engine::current();
    if (active) {
        engine.destroyScene(*active);
        active.reset();
    }
    active = std::make_unique<Scene>(name);
    sceneBuilding(name);
    Log::info("Scene loaded: " + name);
    // Looked up after the event, since a handler that registers a scene could invalidate an
    // earlier iterator.
    auto it = std::find_if(builders.begin(), builders.end(), [&](auto& p) { return p.first == name; });
    Engine::BuildScope scope;
    it->second(*active);
}

void SceneManager::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Ownership sits with the root, so passing a child moves its whole tree.
    GameObject* root = object;
    while (root->parent()) root = root->parent();
    if (root->scene() == persistent.get()) return;
    Scene* from = root->scene();
    auto& list = from->rootObjects;
    auto it = std::find_if(list.begin(), list.end(), [root](auto& p) { return p.get() == root; });
    if (it == list.end()) return;
    // Taken out before the erase, which would otherwise delete the object.
    auto owned = std::move(*it);
    list.erase(it);
    owned->setSceneRecursive(persistent.get());
    persistent->rootObjects.push_back(std::move(owned));
    Engine::structureChanged();
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out{persistent.get()};
    if (active) out.push_back(active.get());
    return out;
}

// The persistent scene comes first, so its object wins when both scenes have the path.
GameObject* SceneManager::find(std::string_view path) const {
    for (Scene* s : loadedScenes())
        if (GameObject* g = s->find(path)) return g;
    return nullptr;
}

void SceneManager::unloadAll() {
    Engine& engine = Engine::current();
    if (active) engine.destroyScene(*active);
    engine.destroyScene(*persistent);
    // An empty scene takes over, so activeScene stays non-null, and the registered builders remain
    // for later loads.
    active = std::make_unique<Scene>("Untitled");
}
