#pragma once
#include <ctime>
#include <functional>
#include <optional>
#include <string>

/// The one clock the game reads the date from. It follows a time source (the system clock unless a
/// test replaces it) plus an offset, so a run can start at a chosen local time and run on from
/// there, and a script can set or advance it. A source that cannot be read makes the clock
/// unreadable: now() is empty and every date text is "". Main thread only.
class Clock {
public:
    /// Seconds since the epoch, or nothing when the time cannot be read.
    using Source = std::function<std::optional<std::time_t>()>;

    /// The current moment (source + offset); nothing when unreadable.
    std::optional<std::time_t> now() const;
    /// Local date and time of now() by pattern (see Device::formatDate); "" when unreadable.
    std::string dateText(const std::string& pattern) const;

    /// Moves the clock so that now() is `moment`; it runs on from there with the source.
    /// Without a readable source nothing changes (false).
    bool set(std::time_t moment);
    /// Moves the clock by `hours` (may be negative or fractional).
    void advance(double hours);
    /// Replaces the time source; an empty function restores the system clock. The offset is kept.
    void setSource(Source source);
    /// Back to the system clock with no offset.
    void reset();

    /// "YYYY-MM-DDTHH:MM:SS" (or with a space, or the date alone) read as local time; nothing for
    /// any other text or an impossible date (30 February, hour 24).
    static std::optional<std::time_t> parseLocalIso(const std::string& text);

private:
    std::optional<std::time_t> sourceNow() const;
    Source source;
    long long offsetSeconds = 0;
};
