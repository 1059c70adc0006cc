#pragma once
#include <functional>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

/// One callback registered by a component of a higher layer. It is called only while its owner is
/// alive, so a controller destroyed without clearing its slot is never called back; clear() by a
/// component that does not own the slot changes nothing.
template <class... Args>
class ListenerSlot {
public:
    using Handler = std::function<void(Args...)>;

    /// Replaces the current handler. `owner` is the registering component (not owned).
    void set(Component* owner, Handler handler) {
        slotOwner = Weak<Component>(owner);
        fn = std::move(handler);
    }
    /// Clears the slot when `owner` registered it.
    void clear(const Component* owner) {
        if (slotOwner.get() == owner) {
            slotOwner = {};
            fn = nullptr;
        }
    }
    bool isSet() const { return fn && slotOwner.get() != nullptr; }
    /// Calls the handler when set; otherwise nothing.
    void operator()(Args... args) const {
        if (!isSet()) return;
        auto call = fn;  // the handler may clear or replace the slot
        call(args...);
    }

private:
    Weak<Component> slotOwner;
    Handler fn;
};
