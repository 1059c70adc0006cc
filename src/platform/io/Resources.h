#pragma once
#include <optional>
#include <string>

/// Text resources under the data folder. Paths are written as the game writes them
/// ("MapData\\GunData" or "MapData/DataNewBlock"); both separators are accepted and ".json" is added.
class Resources {
public:
    /// Chooses the data folder; by default the installed share folder, else the source tree's data/.
    static void setRoot(const std::string& folder);
    /// Plays on another data folder (--data): it must hold a MapData folder. False with `error` set
    /// for the player otherwise, and the root is left as it was.
    static bool useFolder(const std::string& folder, std::string& error);
    static const std::string& root();
    /// The whole text, or nullopt (logged) when missing or when the path leaves the data folder.
    static std::optional<std::string> loadText(const std::string& path);
    /// The file path a resource path maps to (no check that it exists).
    static std::string filePath(const std::string& path);
};
