// Every reader of a JSON or text save value, on a save the input fills: each line "KEY=VALUE"
// stores a string, "KEY#NUMBER" an integer. Then the start-up repairs run and every reader reads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzBoard.h"
#include "foundation/GunData.h"
#include "foundation/ItemSave.h"
#include "foundation/StaticVar.h"
#include "platform/store/StoreSystem.h"

// Splits the input into lines, writes the usable ones into the board's store, then drives the save
// code over the result. Nothing is compared with an expected value: an input is a finding only
// when something crashes or an exception escapes. All steps share that one store, so the filling
// comes first and the reads see what the repairs left.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzBoard& board = FuzzBoard::get(false);
    KeyValueStore& store = StoreSystem::of(board.engine).store();
    // The fuzzer calls this function many times in one process; keys left by an earlier input
    // would make a crash depend on more than its own input.
    store.deleteAll();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        // For a last line without a newline this is size + 1, which ends the loop.
        start = end + 1;
        // The first of the two signs decides: "a=b#c" stores the string "b#c" under "a".
        const std::size_t at = line.find_first_of("=#");
        if (at == std::string::npos) continue;
        const std::string key = line.substr(0, at), value = line.substr(at + 1);
        if (line[at] == '=') {
            store.setString(key, value);
        } else {
            // Stays 0 when stoll throws, on text without a leading number or beyond 64 bits; "12x"
            // still gives 12.
            long long n = 0;
            try {
                n = std::stoll(value);
            } catch (...) {
            }
            store.setInt(key, static_cast<std::int32_t>(n));  // wraps on purpose: any 32-bit pattern
        }
    }
    SaveGame& save = *SaveGame::instance;
    save.repairValues();
    save.checkTutorial();
    ItemSave::counts();
    for (int item = 0; item < 4; ++item) ItemSave::add(item, item * 1000);
    const JsonNode guns = StaticVar::getGunSave();
    GunData::selectedGun(guns);
    for (const JsonNode& gun : Json::elements(guns)) GunData::startBalls(gun, GunData::level(gun));
    for (const char* key : {"LevelSave", "LevelBonusSave"})
        if (auto stored = save.getKey(key))
            if (auto node = Json::parse(*stored, key))
                for (const JsonNode& entry : Json::elements(*node)) {
                    // value() throws on anything but an object, so an array such as [1, {}] has
                    // its 1 skipped here.
                    if (!entry.is_object()) continue;
                    Json::toInt(entry.value("Star", JsonNode()));
                    Json::toInt(entry.value("LevelUnlock", JsonNode()));
                    Json::toString(entry.value("Status", JsonNode()));
                }
    save.changeGold(save.getKey("Gold", 0));
    save.changeGear(-save.getKey("Gear", 0));
    return 0;
}
