#pragma once
#include <map>
#include <optional>
#include <string>

/// The game's settings (page addresses, ad network ids, the configuration's addresses, the
/// simulated networks' behaviour). A value is looked up in this order: an override for this run
/// (the command line's --remote-config and --config-file-url), the player's own services.json in
/// the user's config folder ($XDG_CONFIG_HOME/zintaro or ~/.config/zintaro; settings.json there is
/// the window's and is rewritten whole by the desktop runner), the game's
/// "settings" in the data folder (data/settings.json), then the caller's fallback. Files are read
/// on each call, so an edited file counts at once; a missing file, a broken one or a value of the
/// wrong type gives the fallback (logged). Values are outside input: a text longer than
/// maxTextLength and a number outside the caller's range are refused.
class GameSettings {
public:
    GameSettings() = delete;
    static constexpr std::size_t maxTextLength = 2048;
    static constexpr std::size_t maxFileLength = 64 * 1024;

    /// The text value of `key`, or `fallback`.
    static std::string text(const std::string& key, const std::string& fallback = "");
    /// A number from `min` to `max`, or `fallback`.
    static double number(const std::string& key, double fallback, double min, double max);
    static bool flag(const std::string& key, bool fallback);

    /// Overrides a key for this run; nullopt removes the override.
    static void setOverride(const std::string& key, std::optional<std::string> value);
    static void clearOverrides();
    /// The player's settings file (may not exist); empty when no config folder can be named.
    static std::string userFile();

private:
    static std::map<std::string, std::string>& overrides();
};
