#pragma once
#include <functional>
#include <utility>

#include "platform/core/Weak.h"

/// Wraps `fn` so that it runs only while `owner` still exists, holding the owner weakly. For
/// callbacks handed to something that may outlive their owner (an ad that stays up across a scene
/// change, a download, a run-long timer): once the owner is gone the call does nothing.
template <class T, class F>
std::function<void()> whileAlive(T* owner, F fn) {
    return [target = Weak<T>(owner), fn = std::move(fn)]() mutable {
        if (target) fn();
    };
}
