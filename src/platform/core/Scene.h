#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

class GameObject;

/// A loaded scene: a named list of root objects that it owns.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    std::vector<GameObject*> roots() const;
    int rootCount() const { return static_cast<int>(rootObjects.size()); }
    /// A root by name, or a path from a root ("Canvas/Panel/Text"); null when absent.
    GameObject* find(std::string_view path) const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;
    std::string sceneName;
    std::vector<std::unique_ptr<GameObject>> rootObjects;
};

/// Progress of an asynchronous scene load: 0 to 0.9 while loading, then done.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
};

/// Scenes registered by name as builder functions. Loading replaces the active scene; objects moved
/// to the persistent scene (dontDestroyOnLoad) survive every load.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    void registerScene(const std::string& name, Builder builder);
    bool hasScene(const std::string& name) const;

    /// Starts loading over the next frames; the switch happens at the end of a frame.
    /// An unknown name is logged and yields an operation that never completes.
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
    /// Loads at the end of this frame.
    void loadScene(const std::string& name);

    Scene* activeScene() const { return active.get(); }
    Scene& persistentScene() { return *persistent; }
    void dontDestroyOnLoad(GameObject* object);
    /// Every loaded scene, persistent first.
    std::vector<Scene*> loadedScenes() const;
    /// Looks in every loaded scene; see Scene::find.
    GameObject* find(std::string_view path) const;

    /// Advances pending loads; called by the engine at the end of each frame.
    void processLoads();
    /// Builds a scene at once (tests, start-up).
    void loadImmediately(const std::string& name);
    /// Destroys every scene object, persistent ones too.
    void unloadAll();

    /// Raised with the scene's name when the old active scene is gone and the new one is about to
    /// be built (nothing of it exists yet).
    Event<const std::string&> sceneBuilding;

private:
    void switchTo(const std::string& name);
    std::vector<std::pair<std::string, Builder>> builders;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> active;
    std::shared_ptr<AsyncOperation> pending;
    int pendingFrames = 0;
};
