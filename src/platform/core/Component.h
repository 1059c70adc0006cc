#pragma once
#include <memory>

#include "platform/core/Weak.h"

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

/// A part attached to a GameObject, owned by it. The engine calls the lifecycle hooks:
/// awake once (when the object is first active), onEnable/onDisable as the component or its
/// object's hierarchy turns on or off, start before the first update, onDestroy before deletion.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return owner; }
    Transform& transform() const;

    bool enabled() const { return enabledSelf; }
    /// Enabling or disabling fires onEnable/onDisable when the object is active in the hierarchy.
    void setEnabled(bool value);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    std::weak_ptr<const void> lifeToken() const { return life; }
    Weak<Component> weak() { return Weak<Component>(this); }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

protected:
    Component() = default;
    /// Set by Behaviour's constructor: the engine's per-frame walks test this flag instead of a cast.
    bool isBehaviour = false;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner = nullptr;
    bool enabledSelf = true;
    bool awoken = false;
    bool started = false;
    bool enabledFired = false;  // onEnable delivered and not yet matched by onDisable
    bool destroyQueued = false;
    std::shared_ptr<char> life = std::make_shared<char>(0);
};
