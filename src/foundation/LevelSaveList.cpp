/*
 * Brings the saved campaign levels into a form that can be used without further checks, and writes
 * them back. Reading takes the stored list, or the default one when that is unusable, and passes
 * each element through repair, where the progress number decides what a lost status becomes.
 * Repairs live only in the returned list until a caller passes it to write.
 */
#include "foundation/LevelSaveList.h"

#include <algorithm>

#include "foundation/SaveGame.h"
#include "foundation/StaticVar.h"
#include "platform/core/Log.h"

namespace {
bool isStatus(const JsonNode& node) {
    return node.is_string() && (node.get<std::string>() == "Lock" || node.get<std::string>() == "Unlock");
}
}  // namespace

std::string LevelSaveList::repair(JsonNode& entry, int index, int reached) {
    // The level at `reached` itself is open: with reached 3, elements 0 to 3 fall back to "Unlock"
    // and element 4 to "Lock".
    const char* fallbackStatus = index <= reached ? "Unlock" : "Lock";
    if (!entry.is_object()) {
        entry = JsonNode{{"Status", fallbackStatus}, {"Star", 0}};
        return "not an object";
    }
    std::string repaired;
    if (!entry.contains("Status") || !isStatus(entry["Status"])) {
        entry["Status"] = fallbackStatus;
        repaired = "Status";
    }
    const JsonNode star = entry.contains("Star") ? entry["Star"] : JsonNode();
    const int value = Json::toInt(star, 0);
    const int bounded = std::clamp(value, 0, 3);
    // The type test is needed beside the range test: a missing "Star" reads as 0, which is within
    // bounds, and would otherwise stay missing. A star of 7 is stored as 3.
    if (!star.is_number_integer() || bounded != value) {
        entry["Star"] = bounded;
        repaired += repaired.empty() ? "Star" : " and Star";
    }
    return repaired;
}

JsonNode LevelSaveList::read(const SaveGame& save) {
    const int reached = save.getKey("LevelCampaign", 0);
    const std::optional<std::string> text = save.getKey("LevelSave");
    std::optional<JsonNode> parsed = text ? Json::parse(*text, "saved LevelSave") : std::nullopt;
    JsonNode levels;
    if (parsed && parsed->is_array()) {
        levels = std::move(*parsed);
    } else {
        Log::warning("Saved LevelSave is missing or not a list; starting from the default list up to level " +
                     std::to_string(reached + 1));
        levels = StaticVar::loadTextData("MapData\\DefaultMapLevel");
        // Without a usable default list the caller still gets an array, though an empty one.
        if (!levels.is_array()) return JsonNode::array();
        // This must happen before the repairs below, because repair accepts a valid "Lock" as
        // sound and would leave reached levels closed.
        for (std::size_t i = 0; i < levels.size() && static_cast<int>(i) <= reached; ++i)
            if (levels[i].is_object()) levels[i]["Status"] = "Unlock";
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string what = repair(levels[i], static_cast<int>(i), reached);
        if (!what.empty()) Log::warning("Saved LevelSave element " + std::to_string(i) + " repaired (" + what + ")");
    }
    return levels;
}

void LevelSaveList::write(SaveGame& save, const JsonNode& levels) { save.setKey(Json::dump(levels), "LevelSave"); }
