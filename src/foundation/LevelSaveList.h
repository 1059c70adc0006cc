#pragma once
#include <string>

#include "platform/io/Json.h"

class SaveGame;

/// The saved state of the campaign levels, "LevelSave": a JSON array with one {"Status", "Star"}
/// object per level. The value is outside input, so every read repairs what it cannot use (each
/// repair is logged) and the game goes on with the rest.
class LevelSaveList {
public:
    LevelSaveList() = delete;

    /// The stored list, repaired. An absent or unreadable value gives the default list
    /// ("MapData\DefaultMapLevel") with every level up to "LevelCampaign" unlocked.
    static JsonNode read(const SaveGame& save);
    /// Writes the list back as compact JSON text.
    static void write(SaveGame& save, const JsonNode& levels);

    /// Makes element `index` an object with "Status" "Lock" or "Unlock" and an integer "Star"
    /// 0..3. A missing or unusable status becomes "Unlock" up to `reached` ("LevelCampaign"),
    /// "Lock" beyond. Returns what was repaired (empty when the element was sound).
    static std::string repair(JsonNode& entry, int index, int reached);
};
