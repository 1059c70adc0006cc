/*
 * Supplies shared lookups: weighted picks through the Mode pool, board rows from world heights,
 * resource text and JSON, and gun names in both directions. Failed loads come back as empty text
 * or a null node, so callers test the result.
 */
#include "foundation/StaticVar.h"

#include <cmath>
#include <vector>

#include "foundation/Mode.h"
#include "platform/store/StoreSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/io/Resources.h"

namespace {
std::string makeTutorialKey() {
    std::string key = "0";
    for (int i = 1; i < 62; ++i) key += ",0";
    return key;
}

// The position is the IDGun value, and both name lookups depend on this order.
constexpr std::array<std::string_view, 8> gunNames = {"GUN_NORMAL", "GUN_HEAL",   "GUN_ROCKET", "GUN_PUSH",
                                                      "GUN_FREEZE", "GUN_BOOM",   "GUN_DAMAGE", "GUN_BUFF"};
}  // namespace

const std::string StaticVar::turtorialKey = makeTutorialKey();

// Without a live Mode an empty pool is passed, so the pick still works. With weights {10, 20, 70}
// and k = 100, a drawn 25 passes 10 but not 30 and gives index 1.
int StaticVar::randomNumber(const std::vector<int>& probabilityEnemy, int k) {
    if (Mode::instance) return Mode::instance->pick(probabilityEnemy, k);
    return Mode::pickFrom({}, probabilityEnemy, k);
}

std::string StaticVar::randomId(const std::string& name) {
    std::string id = name;
    for (int i = 0; i < 20; ++i) id += static_cast<char>('0' + Random::range(0, 9));
    return id;
}

int StaticVar::getYByPos(float posY) {
    const double row = (static_cast<double>(posY) - static_cast<double>(startPosY) - 1.2) / 1.2;
    // Row centres computed in float land a hair off the whole number (11.35f gives 2.9999997);
    // snapping those keeps a brick standing on row r in row r.
    const double nearest = std::round(row);
    if (std::abs(row - nearest) < 1e-4) return static_cast<int>(nearest);
    // A height of 12.0 gives 3.54 and row 3, while 7.0 gives -0.625 and still row 0.
    return static_cast<int>(std::trunc(row));
}

std::string StaticVar::loadText(const std::string& path) { return Resources::loadText(path).value_or(""); }

JsonNode StaticVar::loadTextData(const std::string& path) {
    auto text = Resources::loadText(path);
    if (!text) return nullptr;
    auto tree = Json::parseData(*text, path);
    return tree ? *tree : JsonNode(nullptr);
}

JsonNode StaticVar::getGunData() { return loadTextData("MapData\\GunData"); }

JsonNode StaticVar::getGunSave() {
    if (Engine::exists()) {
        if (auto text = StoreSystem::current().getString("GunSave")) {
            // Valid JSON that is not an array is refused as well; an absent key skips this warning
            // and goes to the default.
            if (auto node = Json::parse(*text, "saved GunSave"); node && node->is_array()) return *node;
            Log::warning("Saved GunSave is unreadable; using the default gun state");
        }
    }
    return loadTextData("MapData\\GunSaveDefault");
}

std::string_view StaticVar::gunName(IDGun gun) {
    // A negative enum value becomes a huge unsigned index, so one bound check covers both ends.
    const auto i = static_cast<std::size_t>(gun);
    return i < gunNames.size() ? gunNames[i] : std::string_view{};
}

std::optional<IDGun> StaticVar::gunFromName(std::string_view name) {
    for (std::size_t i = 0; i < gunNames.size(); ++i)
        if (gunNames[i] == name) return static_cast<IDGun>(i);
    return std::nullopt;
}
