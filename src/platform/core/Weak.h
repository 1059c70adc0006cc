#pragma once
#include <memory>

/// A non-owning reference that turns null once its target is gone. Targets (GameObject, Component)
/// hold a life token; tweens, routines and delayed calls keep their owner through one of these so
/// they end quietly when the owner is destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* target) : ptr(target), token(target ? target->lifeToken() : std::weak_ptr<const void>{}) {}  // NOLINT
    T* get() const { return token.expired() ? nullptr : ptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Weak& o) const { return get() == o.get(); }

private:
    T* ptr = nullptr;
    std::weak_ptr<const void> token;
};
