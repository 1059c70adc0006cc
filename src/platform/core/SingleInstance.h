#pragma once
#include "platform/core/GameObject.h"

/// The rule for controllers published in a static `instance`: the first one registered stays, and
/// a later one destroys its own object. Call from awake(); returns whether `self` is the instance
/// (when false, return at once: the object is queued for destruction).
template <class T>
bool claimInstance(T*& instance, T* self) {
    if (instance && instance != self) {
        GameObject::destroy(self->gameObject());
        return false;
    }
    instance = self;
    return true;
}
