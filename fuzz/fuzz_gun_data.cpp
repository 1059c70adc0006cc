// The gun table and gun save readers: two JSON documents separated by a NUL byte (table, state).
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/GunData.h"
#include "platform/core/Log.h"
#include "platform/io/Json.h"

// Feeds both documents through the GunData readers and discards the results: an input fails only
// by crashing, hanging or tripping a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The comma expression lowers the log level once per process, on the first input.
    static const bool quiet = (Log::setConsoleLevel(Log::Level::Error), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t split = text.find('\0');
    const JsonNode table = Json::parse(text.substr(0, split), "fuzzed table").value_or(nullptr);
    // Without a NUL the whole text serves as both table and state. Only the first NUL splits; text
    // that does not parse becomes a null node, so the readers still run.
    const JsonNode state =
        split == std::string::npos ? table : Json::parse(text.substr(split + 1), "fuzzed state").value_or(nullptr);

    const int selected = GunData::selectedIndex(state);
    GunData::selectedGun(state);
    // Each list goes through the same readers, so state entries are also read as table rows and
    // the reverse.
    for (const JsonNode& list : {table, state})
        for (const JsonNode& gun : Json::elements(list)) {
            const int level = GunData::level(gun);
            GunData::startBalls(gun, level);
            GunData::playSkillChance(gun, level);
            GunData::shownSkillIncrease(gun, level);
            GunData::isOwned(gun);
            GunData::skillNames(gun);
            if (gun.is_object() && gun.contains("Price")) GunData::goldPrice(Json::toString(gun["Price"]));
            GunData::upgradeCost(table, level);
            Json::toInt(gun);
        }
    for (int g = 0; g < 8; ++g) GunData::findGun(table, static_cast<IDGun>(g));
    // The index comes from the state alone and may not fit the table: 4 against a table of 2 is
    // skipped.
    if (selected >= 0 && table.is_array() && selected < static_cast<int>(table.size()))
        GunData::startBalls(table[static_cast<std::size_t>(selected)], GunData::level(state[static_cast<std::size_t>(selected)]));
    return 0;
}
