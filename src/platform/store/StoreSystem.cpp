/*
 * Hands out the running engine's key-value store; install destroys the previous one without
 * copying its entries, so references taken earlier from current() end there.
 */
#include "platform/store/StoreSystem.h"

#include "platform/store/MemoryStore.h"

StoreSystem::StoreSystem() : keyValueStore(std::make_unique<MemoryStore>()) {}

StoreSystem::~StoreSystem() { keyValueStore->flush(); }

KeyValueStore& StoreSystem::current() { return of(Engine::current()).store(); }

StoreSystem& StoreSystem::of(Engine& engine) {
    return engine.systemOrAdd<StoreSystem>();
}

void StoreSystem::install(std::unique_ptr<KeyValueStore> store) {
    if (store) keyValueStore = std::move(store);
}
