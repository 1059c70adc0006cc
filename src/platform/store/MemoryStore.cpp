/*
 * Implements the store on one sorted map of variants, where the alternative a value holds is its
 * kind. A write replaces whatever the key held, so setString() after setInt() on the same key
 * makes getInt() return nothing.
 */
#include "platform/store/MemoryStore.h"

KeyValueStore::Kind MemoryStore::kindOf(const std::string& key) const {
    auto it = values.find(key);
    if (it == values.end()) return Kind::Absent;
    return std::holds_alternative<std::int32_t>(it->second) ? Kind::Int : Kind::String;
}

std::optional<std::int32_t> MemoryStore::getInt(const std::string& key) const {
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<std::int32_t>(it->second)) return std::nullopt;
    return std::get<std::int32_t>(it->second);
}

std::optional<std::string> MemoryStore::getString(const std::string& key) const {
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
    return std::get<std::string>(it->second);
}

bool MemoryStore::setInt(const std::string& key, std::int32_t value) {
    values[key] = value;
    return true;
}

bool MemoryStore::setString(const std::string& key, const std::string& value) {
    values[key] = value;
    return true;
}

bool MemoryStore::deleteKey(const std::string& key) {
    // Erasing a key that is not there also counts as success.
    values.erase(key);
    return true;
}

bool MemoryStore::deleteAll() {
    values.clear();
    return true;
}

std::vector<KeyValueStore::Entry> MemoryStore::entries() const {
    std::vector<Entry> out;
    // The map iterates in key order, which gives the sorted list the interface asks for.
    for (auto& [k, v] : values) out.push_back({k, v});
    return out;
}
