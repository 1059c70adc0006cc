#include "foundation/GameSettings.h"

#include "platform/core/Log.h"
#include "platform/io/Json.h"
#include "platform/io/Resources.h"

std::string GameSettings::text(const std::string& key, const std::string& fallback) {
    const auto file = Resources::loadText("settings");
    if (!file) return fallback;
    if (file->size() > maxFileLength) {
        Log::warning("settings: the file is larger than " + std::to_string(maxFileLength) + " bytes; using defaults");
        return fallback;
    }
    const auto root = Json::parse(*file, "settings");
    if (!root || !root->is_object()) return fallback;
    const auto it = root->find(key);
    if (it == root->end()) return fallback;
    if (!it->is_string() || it->get_ref<const std::string&>().size() > maxTextLength) {
        Log::warning("settings: \"" + key + "\" is not a text of at most " + std::to_string(maxTextLength) + " characters");
        return fallback;
    }
    return it->get<std::string>();
}
