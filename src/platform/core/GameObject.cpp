/*
 * Builds and edits the tree of game objects. An object is owned by its parent's child list or, as
 * a root, by its scene's root list, so moving and reordering come down to passing a unique_ptr
 * between lists; parent pointers only borrow. Each such edit raises the engine's structure
 * version, on which the cached answer of activeInHierarchy() depends. When that answer flips,
 * hierarchyActiveChanged() carries the news down the subtree. Destruction is left to the engine's
 * queue, which ends in detach().
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

GameObject::GameObject(std::string name, Scene* scene) : objectName(std::move(name)), ownerScene(scene) {}

GameObject::~GameObject() {
    // Children first, then components, so a component never outlives the objects below it.
    children.clear();
    components.clear();
}

GameObject* GameObject::create(std::string name, GameObject* parent) {
    if (parent) {
        auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), parent->ownerScene));
        owned->parentObject = parent;
        GameObject* raw = owned.get();
        parent->children.push_back(std::move(owned));
        Engine::structureChanged();
        return raw;
    }
    // Needs a running engine, as current() throws without one; creating under a parent does not.
    Scene* scene = Engine::current().scenes().activeScene();
    return create(std::move(name), *scene);
}

GameObject* GameObject::create(std::string name, Scene& scene) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), &scene));
    GameObject* raw = owned.get();
    scene.rootObjects.push_back(std::move(owned));
    Engine::structureChanged();
    return raw;
}

// With no positive delay the object is queued at once, but it still exists until the engine
// flushes its queue.
void GameObject::destroy(GameObject* object, float delay) {
    if (!object || object->destroyQueued) return;
    if (delay > 0) {
        // A delayed destroy is a delayed call owned by nothing that can die first: use a weak target.
        Weak<GameObject> target(object);
        auto* host = object;
        for (auto& c : host->components)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                // If the object is gone by then, the weak target yields null, which destroy()
                // ignores.
                b->invoke([target] { GameObject::destroy(target.get()); }, delay);
                return;
            }
        // No behaviour to carry the call: give the object a tiny one.
        struct DelayedDestroy : Behaviour {};
        auto* carrier = host->addComponent<DelayedDestroy>();
        carrier->invoke([target] { GameObject::destroy(target.get()); }, delay);
        return;
    }
    Engine::current().queueDestroy(object);
}

void GameObject::destroyComponent(Component* component) {
    if (component) Engine::current().queueDestroy(component);
}

GameObject* GameObject::child(int i) const {
    if (i < 0 || i >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<std::size_t>(i)].get();
}

// Goes down one level per path segment, taking the first child with that name, active or not.
// "Arm/Hand" looks for Arm among the children, then for Hand among Arm's; "Arm/" gives Arm. An
// empty path gives null, not this object.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : node->children)
            if (c->objectName == head) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        node = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

// The walk cannot stop early, so the first match is kept: parents come before children, and this
// object itself can be the result.
GameObject* GameObject::findDeep(std::string_view name) {
    GameObject* found = nullptr;
    walk([&](GameObject& g) {
        if (!found && g.objectName == name) found = &g;
    });
    return found;
}

std::vector<GameObject*> GameObject::childList() const {
    std::vector<GameObject*> out;
    out.reserve(children.size());
    for (auto& c : children) out.push_back(c.get());
    return out;
}

// Goes by the child's own flag: a child that is switched on is passed over even when a hidden
// parent keeps it from showing.
GameObject* GameObject::firstInactiveChild() const {
    for (const auto& c : children)
        if (!c->activeFlag) return c.get();
    return nullptr;
}

// Also 0 when the object is in neither list, so 0 alone does not prove it comes first.
int GameObject::siblingIndex() const {
    if (parentObject) {
        auto& list = parentObject->children;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == this) return static_cast<int>(i);
    } else if (ownerScene) {
        auto& list = ownerScene->rootObjects;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    auto& list = parentObject ? parentObject->children : ownerScene->rootObjects;
    int from = siblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto owned = std::move(list[static_cast<std::size_t>(from)]);
    // The index counts positions after the removal: moving A to 2 in A, B, C leaves B, C, and
    // inserting at 2 gives B, C, A.
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(owned));
    Engine::structureChanged();
}

// Relies on the clamp in setSiblingIndex() to bring the huge index down to the last slot.
void GameObject::setAsLastSibling() { setSiblingIndex(1 << 30); }

// Hands ownership to the caller, and dropping the result deletes the whole subtree. parentObject
// keeps its old value, so a caller that keeps the object must set it, as setParent() does.
std::unique_ptr<GameObject> GameObject::detach() {
    auto& list = parentObject ? parentObject->children : ownerScene->rootObjects;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    auto owned = std::move(*it);
    list.erase(it);
    Engine::structureChanged();
    return owned;
}

bool GameObject::isChildOf(const GameObject* ancestor) const {
    for (GameObject* p = parentObject; p; p = p->parentObject)
        if (p == ancestor) return true;
    return false;
}

void GameObject::setSceneRecursive(Scene* scene) {
    walk([scene](GameObject& g) { g.ownerScene = scene; });
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    // An object cannot go under itself or one of its descendants, which would close a loop that no
    // root owns.
    if (newParent == parentObject || newParent == this || (newParent && newParent->isChildOf(this))) return;
    // Read before the parent changes, since the active state and the world transform all depend on
    // the old chain of parents.
    bool wasActive = activeInHierarchy();
    Vector3 worldPos = xform.position();
    float worldRot = xform.rotationZ();
    Vector3 worldScale = xform.lossyScale();
    auto owned = detach();
    if (!owned) return;
    parentObject = newParent;
    if (newParent) {
        // Only a new parent can bring a new scene, and then the whole subtree follows; an object
        // made a root stays in its present scene.
        if (newParent->ownerScene != ownerScene) setSceneRecursive(newParent->ownerScene);
        newParent->children.push_back(std::move(owned));
    } else {
        ownerScene->rootObjects.push_back(std::move(owned));
    }
    Engine::structureChanged();
    if (worldPositionStays) {
        xform.setPosition(worldPos);
        xform.setRotationZ(worldRot);
        Vector3 parentScale = newParent ? newParent->xform.lossyScale() : Vector3{1, 1, 1};
        // Local scale is world scale over parent scale: 6 under a parent of 2 becomes 3. Where the
        // parent's scale is 0, the world value is kept undivided.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        xform.localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                            safeDiv(worldScale.z, parentScale.z)};
    }
    // Compared only once the object sits in its new place, so the callbacks see the finished tree.
    // A move between two active parents fires none.
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) hierarchyActiveChanged(nowActive);
}

bool GameObject::activeInHierarchy() const {
    // Asked for every behaviour several times a frame; the answer holds until the tree changes.
    const std::uint64_t now = Engine::structureVersion();
    // Correct only if every write to activeFlag or parentObject is followed by structureChanged()
    // before the next question.
    if (activeKnownAt == now) return activeKnown;
    bool active = true;
    for (const GameObject* g = this; g && active; g = g->parentObject) active = g->activeFlag;
    activeKnown = active;
    activeKnownAt = now;
    return active;
}

void GameObject::setActive(bool value) {
    if (activeFlag == value) return;
    bool was = activeInHierarchy();
    activeFlag = value;
    Engine::structureChanged();
    bool now = activeInHierarchy();
    // Under a hidden parent both answers are false, so changing the flag there fires no callbacks.
    if (was != now) hierarchyActiveChanged(now);
}

void GameObject::hierarchyActiveChanged(bool nowActive) {
    Engine& engine = Engine::current();
    // Walk over copies: callbacks may add children or components.
    auto comps = std::vector<Component*>();
    for (auto& c : components) comps.push_back(c.get());
    Weak<GameObject> self(this);
    for (Component* c : comps) {
        if (!self) return;
        if (nowActive) {
            // Asked for each component, because an earlier callback may have hidden the object
            // again.
            if (activeInHierarchy()) engine.activateComponent(c);
        } else if (c->enabledFired) {
            c->enabledFired = false;
            Engine::structureChanged();
            c->onDisable();
        }
    }
    for (GameObject* ch : childList()) {
        if (!self) return;
        // A child switched off by its own flag was inactive before and stays so, hence its subtree
        // is skipped. The rest are skipped too once a callback has flipped this object back.
        if (ch->activeFlag && activeInHierarchy() == nowActive) ch->hierarchyActiveChanged(nowActive);
    }
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Owner and list entry must be in place before componentAttached(), which may run awake within
    // this call.
    raw->owner = this;
    components.push_back(std::move(component));
    Engine::structureChanged();
    Engine::current().componentAttached(raw);
}

// Visits an object before its children and reads the child list after that visit, so children
// added by it are walked too.
void GameObject::walk(const std::function<void(GameObject&)>& visit) {
    visit(*this);
    const std::size_t n = children.size();
    if (n == 0) return;
    // Over a copy, as a visit may add or move children; the copy sits on the stack for the usual few.
    constexpr std::size_t onStack = 16;
    GameObject* few[onStack];
    std::vector<GameObject*> many;
    GameObject** list = few;
    if (n > onStack) {
        many.resize(n);
        list = many.data();
    }
    // The copy protects the walk from changes to the list, not from deletion: a visit must not
    // delete a sibling still to come.
    for (std::size_t i = 0; i < n; ++i) list[i] = children[i].get();
    for (std::size_t i = 0; i < n; ++i) list[i]->walk(visit);
}
