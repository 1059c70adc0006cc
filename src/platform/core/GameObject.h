#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/CachedCast.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/Weak.h"

class Scene;

/// A node of the scene tree: name, tag, layer, an active-self flag, ordered children, a Transform
/// and components. Objects are owned by their parent, or by their Scene when they are roots.
/// Never delete one: GameObject::destroy queues it and the engine removes it at the end of the frame.
class GameObject {
public:
    /// Creates an object under `parent`, or as a root of the active scene when parent is null.
    static GameObject* create(std::string name, GameObject* parent = nullptr);
    /// Creates a root object in `scene`.
    static GameObject* create(std::string name, Scene& scene);
    /// Queues destruction of the object and its children at the end of the frame (or after `delay`
    /// scaled seconds). Safe on null and on objects already queued.
    static void destroy(GameObject* object, float delay = 0);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return objectName; }
    void setName(std::string n) { objectName = std::move(n); }
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return xform; }
    const Transform& transform() const { return xform; }
    Scene* scene() const { return ownerScene; }
    GameObject* parent() const { return parentObject; }

    int childCount() const { return static_cast<int>(children.size()); }
    /// Child at position i, or null when out of range.
    GameObject* child(int i) const;
    /// Child by name, or a path of names separated by '/' ("Panel/Text"); null when absent.
    GameObject* find(std::string_view path) const;
    /// First object of this subtree (depth first, this included) with the name.
    GameObject* findDeep(std::string_view name);
    std::vector<GameObject*> childList() const;
    /// The first child hidden by its own flag (a free slot of a pool of children), or null.
    GameObject* firstInactiveChild() const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    /// Moves the object under `newParent` (null: root of its scene). Keeps the world position when
    /// `worldPositionStays`.
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    bool isChildOf(const GameObject* ancestor) const;

    bool activeSelf() const { return activeFlag; }
    bool activeInHierarchy() const;
    void setActive(bool value);

    /// True once destroy() was called (the object still exists until the end of the frame).
    bool isDestroyQueued() const { return destroyQueued; }

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components)
            if (auto* t = cachedCast<T>(c.get()); t && !c->destroyQueued) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        eachComponent<T>([&](T* t) {
            out.push_back(t);
            return true;
        });
        return out;
    }
    /// getComponents() without the list, for per-frame walks: `visit(T*)` returns false to stop.
    template <class T, class Visit>
    void eachComponent(Visit&& visit) const {
        for (auto& c : components)
            if (auto* t = cachedCast<T>(c.get()); t && !c->destroyQueued && !visit(t)) return;
    }
    /// Searches this object, then its descendants depth first; inactive ones only with `includeInactive`.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        walk([&](GameObject& g) {
            if (found || (!includeInactive && !g.activeInHierarchy())) return;
            found = g.getComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        walk([&](GameObject& g) {
            if (!includeInactive && !g.activeInHierarchy()) return;
            for (T* t : g.getComponents<T>()) out.push_back(t);
        });
        return out;
    }
    template <class T>
    T* getComponentInParent() {
        for (GameObject* g = this; g; g = g->parent())
            if (T* t = g->getComponent<T>()) return t;
        return nullptr;
    }
    /// Queues one component for removal at the end of the frame.
    static void destroyComponent(Component* component);
    const std::vector<std::unique_ptr<Component>>& allComponents() const { return components; }

    /// Visits this object and every descendant, depth first, parents before children.
    void walk(const std::function<void(GameObject&)>& visit);

    std::weak_ptr<const void> lifeToken() const { return life; }
    Weak<GameObject> weak() { return Weak<GameObject>(this); }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    GameObject(std::string name, Scene* scene);
    void attach(std::unique_ptr<Component> component);
    void hierarchyActiveChanged(bool nowActive);
    void setSceneRecursive(Scene* scene);
    std::unique_ptr<GameObject> detach();

    std::string objectName;
    Scene* ownerScene = nullptr;
    GameObject* parentObject = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    Transform xform{*this};
    bool activeFlag = true;
    bool destroyQueued = false;
    mutable bool activeKnown = false;
    mutable std::uint64_t activeKnownAt = 0;  // Engine::structureVersion() when activeKnown was found
    std::shared_ptr<char> life = std::make_shared<char>(0);
};
