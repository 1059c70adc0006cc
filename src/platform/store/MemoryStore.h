/*
 * Answers the key-value interface from a map and counts flush() calls instead of syncing. The
 * inherited transaction() just runs the writes, with no rollback.
 */
#pragma once
#include <map>

#include "platform/store/KeyValueStore.h"

/// A store that lives in memory only; for tests and throw-away runs.
class MemoryStore : public KeyValueStore {
public:
    Kind kindOf(const std::string& key) const override;
    // Stored values are Int or String, so presence in the map is the whole answer.
    bool hasKey(const std::string& key) const override { return values.count(key) != 0; }
    std::optional<std::int32_t> getInt(const std::string& key) const override;
    std::optional<std::string> getString(const std::string& key) const override;
    bool setInt(const std::string& key, std::int32_t value) override;
    bool setString(const std::string& key, const std::string& value) override;
    bool deleteKey(const std::string& key) override;
    bool deleteAll() override;
    bool flush() override { ++flushes; return true; }
    std::vector<Entry> entries() const override;
    int flushCount() const { return flushes; }

private:
    std::map<std::string, Value> values;
    int flushes = 0;
};
