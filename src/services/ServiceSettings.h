#pragma once
#include <map>
#include <optional>
#include <string>

/// The settings of the ad networks, the remote configuration and the pages. A value is looked up
/// in this order: an override (the command line's --remote-config and --config-file-url), the
/// player's file settings.json in the user's config folder ($XDG_CONFIG_HOME/zintaro or
/// ~/.config/zintaro), the game's data/settings.json, then the caller's built-in default.
/// Files are read on each call, so an edited file counts at once. Values are outside input:
/// texts longer than maxTextLength and numbers outside the caller's range give the default
/// (logged).
class ServiceSettings {
public:
    ServiceSettings() = delete;
    static constexpr std::size_t maxTextLength = 2048;
    static constexpr std::size_t maxFileLength = 64 * 1024;

    static std::string text(const std::string& key, const std::string& fallback = "");
    static double number(const std::string& key, double fallback, double min, double max);
    static bool flag(const std::string& key, bool fallback);

    /// Overrides a key for this run (command line); an empty optional removes the override.
    static void setOverride(const std::string& key, std::optional<std::string> value);
    static void clearOverrides();
    /// The player's settings file (may not exist). Empty when no config folder can be named.
    static std::string userFile();

private:
    static std::map<std::string, std::string>& overrides();
};
