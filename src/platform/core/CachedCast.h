#pragma once
#include <typeinfo>
#include <vector>

/// dynamic_cast<T*>(object) that remembers, per concrete class met, whether it is a T. Component
/// and system lookups run many times a frame, and each dynamic_cast compared class names along
/// the whole chain of bases. A down-cast through a non-virtual base is then a static_cast;
/// anything else (cross-casts, virtual bases) stays a dynamic_cast.
template <class T, class Base>
T* cachedCast(Base* object) {
    if (!object) return nullptr;
    if constexpr (requires { static_cast<T*>(object); }) {
        struct Known {
            const std::type_info* type;
            bool isT;
        };
        thread_local std::vector<Known> known;  // per thread: worker threads may look things up too
        const std::type_info* type = &typeid(*object);
        for (const Known& k : known)
            if (k.type == type) return k.isT ? static_cast<T*>(object) : nullptr;
        T* cast = dynamic_cast<T*>(object);
        known.push_back({type, cast != nullptr});
        return cast;
    } else {
        return dynamic_cast<T*>(object);
    }
}
