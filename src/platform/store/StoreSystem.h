#pragma once
#include <memory>

#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"

/// Holds the engine's persistent key-value store. A run starts with an in-memory store until the
/// runtime installs the player's save; the store is flushed when the engine ends.
class StoreSystem : public EngineSystem {
public:
    StoreSystem();
    ~StoreSystem() override;

    /// The store of the running engine (made on first use, in memory).
    static KeyValueStore& current();
    static StoreSystem& of(Engine& engine);

    KeyValueStore& store() { return *keyValueStore; }
    /// Replaces the store; a null store is ignored.
    void install(std::unique_ptr<KeyValueStore> store);

private:
    std::unique_ptr<KeyValueStore> keyValueStore;
};
