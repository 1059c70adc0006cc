#pragma once
#include <string>

/// The game's settings file, "settings" in the data folder (data/settings.json): one JSON object
/// of named values (page addresses, ids). Read on each call, so an edited file counts at once;
/// a missing file, a broken one or a value of the wrong type gives the fallback (logged once per
/// read). Values are outside input: a text longer than maxTextLength is refused.
class GameSettings {
public:
    GameSettings() = delete;
    static constexpr std::size_t maxTextLength = 2048;
    static constexpr std::size_t maxFileLength = 64 * 1024;

    /// The text value of `key`, or `fallback`.
    static std::string text(const std::string& key, const std::string& fallback = "");
};
