#pragma once
#include <cstddef>
#include <mutex>
#include <string>

#include "platform/io/Json.h"

/// The game's analytics: events appended as JSON lines ({"event":NAME,"time":UNIX_SECONDS,...})
/// to one file in the player's data folder. The file is capped: when a line would take it past
/// maxBytes it is moved aside to "<file>.1" (replacing the older one) and a new file begun, so
/// the two never hold more than twice the cap. Without a file (tests, bot runs on a fresh save)
/// events are counted and dropped. Thread-safe.
class AnalyticsLog {
public:
    AnalyticsLog() = delete;
    static constexpr std::size_t defaultMaxBytes = 256 * 1024;

    /// Chooses the file (empty: none) and its cap.
    static void setFile(const std::string& path, std::size_t maxBytes = defaultMaxBytes);
    static const std::string& file();
    /// Appends one event; `fields` (an object) adds members after "event" and "time".
    static void logEvent(const std::string& name, const OrderedJsonNode& fields = OrderedJsonNode::object());
    /// Events logged since the file was last chosen.
    static std::size_t eventCount();

private:
    struct State;
    static State& state();
};
