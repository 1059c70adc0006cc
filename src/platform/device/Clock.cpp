/*
 * Computes the game's date as the reading of a time source plus an offset in seconds. set and
 * advance change only the offset, so time keeps flowing from the source. A failed reading travels
 * up as an empty optional. parseLocalIso uses none of this state.
 */
#include "platform/device/Clock.h"

#include <cmath>
#include <cstdio>

#include "platform/device/Device.h"

std::optional<std::time_t> Clock::sourceNow() const {
    if (source) return source();
    const std::time_t t = std::time(nullptr);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return t;
}

std::optional<std::time_t> Clock::now() const {
    auto t = sourceNow();
    if (!t) return std::nullopt;
    return static_cast<std::time_t>(static_cast<long long>(*t) + offsetSeconds);
}

std::string Clock::dateText(const std::string& pattern) const {
    auto t = now();
    return t ? Device::formatDate(*t, pattern) : std::string();
}

bool Clock::set(std::time_t moment) {
    auto t = sourceNow();
    if (!t) return false;
    // Replaces any earlier offset: with the source at 1000, set(4000) stores 3000, and ten seconds
    // later now() gives 4010.
    offsetSeconds = static_cast<long long>(moment) - static_cast<long long>(*t);
    return true;
}

void Clock::advance(double hours) {
    // NaN and infinity have no whole number of seconds to round to.
    if (!std::isfinite(hours)) return;
    offsetSeconds += std::llround(hours * 3600.0);
}

void Clock::setSource(Source s) { source = std::move(s); }

void Clock::reset() {
    source = nullptr;
    offsetSeconds = 0;
}

std::optional<std::time_t> Clock::parseLocalIso(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    int used = 0;
    // The length selects the format, and %n confirms that the whole text was consumed.
    if (text.size() == 10) {
        if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &used) != 3 || used != 10) return std::nullopt;
    } else if (text.size() == 19) {
        if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &y, &mo, &d, &sep, &h, &mi, &s, &used) != 7 ||
            used != 19 || (sep != 'T' && sep != ' '))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // %4d also accepts blanks and a sign, so " 999" or "+999" must be caught here.
    for (char c : text.substr(0, 4))
        if (c < '0' || c > '9') return std::nullopt;
    if (y < 1970 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 ||
        s < 0)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // Lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // mktime rolls 30 February over into March: such a date was not a real one.
    if (t == static_cast<std::time_t>(-1) || tm.tm_mday != d || tm.tm_mon != mo - 1) return std::nullopt;
    return t;
}
