/*
 * Exercises the data that outlives a single screen: constant tables, weighted draws, saved keys
 * and currencies, gun numbers, level repair, and the singletons that last from scene to scene.
 * Tests that need components start their own Engine, put values in its store where a case calls
 * for it, and then create SaveGame, whose awake fills in missing keys and repairs the tutorial;
 * the order matters, because values stored later miss that pass. Singletons are reached through
 * static instance pointers, which have to be let go with one engine before the next one sets them.
 * Many gun and draw functions are plain calculations and run without an engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "foundation/DontDestroyOnload.h"
#include "foundation/GunData.h"
#include "foundation/LevelSaveList.h"
#include "foundation/Loading.h"
#include "foundation/Mode.h"
#include "foundation/PrefapsList.h"
#include "foundation/SaveGame.h"
#include "foundation/StaticVar.h"
#include "platform/store/StoreSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Text.h"
#include "scenes/Scenes.h"

namespace {
// Builds a comma-separated list in which entries 0 to doneThrough are 1 and the others 0; -1 gives
// all zeros. tutorial(4) starts 1,1,1,1,1,0. With one digit per entry, entry n sits at character
// 2n.
std::string tutorial(int doneThrough, int length = 62) {
    std::string s;
    for (int i = 0; i < length; ++i) s += std::string(i ? "," : "") + (i <= doneThrough ? "1" : "0");
    return s;
}

// Counts the calls SaveGame makes into the layers above it.
class ListenerProbe : public Behaviour {
public:
    int gold = 0, gear = 0, upgrade = 0;
    std::vector<std::pair<int, int>> missions;
    void awake() override {
        // SaveGame has to exist before the probe is added, since awake goes through its instance
        // pointer. The probe passes itself as owner, and that ties the slots to its lifetime.
        auto& l = SaveGame::instance->listeners;
        l.setGold.set(this, [this] { ++gold; });
        l.setGear.set(this, [this] { ++gear; });
        l.checkUpgrade.set(this, [this] { ++upgrade; });
        l.eventDailyMission.set(this, [this](int k, int a) { missions.emplace_back(k, a); });
    }
};

// awake runs inside addComponent, so the defaults and any repair are already in the store when
// this returns.
SaveGame* makeSaveGame() { return GameObject::create("Save")->addComponent<SaveGame>(); }

template <class T>
int countInPersistent() {
    int n = 0;
    // A second singleton stays in the scene until the frame ends, so roots already queued for
    // destruction are not counted.
    for (GameObject* r : Engine::current().scenes().persistentScene().roots())
        if (!r->isDestroyQueued()) n += static_cast<int>(r->getComponentsInChildren<T>(true).size());
    return n;
}
}  // namespace

TEST(StaticVar, ConstantsHaveTheirTables) {
    EXPECT_EQ(StaticVar::keySound[0], "Button");
    EXPECT_EQ(StaticVar::keySound[31], "CrystalCollectable");
    EXPECT_EQ(StaticVar::keySound[25], "HitBallBoss");
    EXPECT_EQ(StaticVar::keySaveGame[8], "Turtorial");
    EXPECT_EQ(static_cast<int>(IDBricks::NONE), 21);
    EXPECT_EQ(static_cast<int>(IDBricks::BRICK_FAN), 25);
    EXPECT_EQ(static_cast<int>(IDBricksBonus::NONE), 0);
    EXPECT_EQ(StaticVar::turtorialKey.size(), 62u * 2 - 1);
    EXPECT_EQ(std::count(StaticVar::turtorialKey.begin(), StaticVar::turtorialKey.end(), '0'), 62);
    for (int g = 0; g < 8; ++g) EXPECT_EQ(StaticVar::gunFromName(StaticVar::gunName(static_cast<IDGun>(g))), static_cast<IDGun>(g));
    EXPECT_EQ(StaticVar::gunName(IDGun::GUN_BUFF), "GUN_BUFF");
    EXPECT_EQ(StaticVar::gunFromName("GUN_LASER"), std::nullopt);
    EXPECT_EQ(StaticVar::gunFromName("gun_normal"), std::nullopt);
}

TEST(StaticVar, WeightedPickCoversValuesByRunningSums) {
    struct Case {
        std::vector<int> weights;
        int k;
        std::vector<int> expectedCounts;  // how many v in 0..k-1 give each index
    };
    const std::vector<Case> cases = {
        {{20, 70}, 100, {30, 70}},                 // 0-19 and 90-99 fall to 0
        {{25, 25, 25, 25}, 100, {25, 25, 25, 25}},
        {{50, 50}, 100, {50, 50}},
        {{10, 90}, 100, {10, 90}},                 // a 10 % draw
        {{0, 0, 100}, 100, {0, 0, 100}},
        {{}, 100, {100}},                          // nothing covered: always 0
        {{5, 5}, 1000, {995, 5}},
        {{200, 300}, 100, {100, 0}},               // weights above k: the first takes everything
    };
    for (const Case& c : cases) {
        std::vector<int> counts(std::max<std::size_t>(c.weights.size(), 1), 0);
        // Running v through 0 to k - 1 counts the outcomes exactly: weights 20 and 70 have running
        // sums 20 and 90, so 20 to 89 pick index 1 and the other thirty values pick 0.
        for (int v = 0; v < c.k; ++v) ++counts[static_cast<std::size_t>(Mode::chooseIndex(c.weights, v))];
        EXPECT_EQ(counts, c.expectedCounts);
    }
    EXPECT_EQ(Mode::chooseIndex({20, 70}, 19), 0);
    EXPECT_EQ(Mode::chooseIndex({20, 70}, 20), 1);  // strictly less than the running sum
    EXPECT_EQ(Mode::chooseIndex({20, 70}, 89), 1);
    EXPECT_EQ(Mode::chooseIndex({20, 70}, 90), 0);
    // The pick uses the pool number modulo k.
    EXPECT_EQ(Mode::pickFrom({1234}, {230, 5, 765}, 1000), 1);
    // 1234 modulo 100 is 34, below 35 here but not below 30 on the next line. Modulo 1000, as
    // above, it is 234, which lies between the sums 230 and 235.
    EXPECT_EQ(Mode::pickFrom({1234}, {35, 65}, 100), 0);
    EXPECT_EQ(Mode::pickFrom({1234}, {30, 70}, 100), 1);
    LogCapture log;
    EXPECT_EQ(Mode::pickFrom({1234}, {30, 70}, 0), 0);
    EXPECT_TRUE(log.contains("modulus 0"));
}

TEST(StaticVar, GetYByPosTruncatesTowardZero) {
    const float s = StaticVar::startPosY;
    // The row is (y - startPosY) / 1.2 - 1 with the fraction cut off: 1.2 / 1.2 - 1 is 0, and the
    // start itself gives -1.
    EXPECT_EQ(StaticVar::getYByPos(s + 1.2f), 0);
    EXPECT_EQ(StaticVar::getYByPos(s), -1);
    // 0.01 / 1.2 - 1 is about -0.99, which truncation turns into 0 where rounding down would give
    // -1, so the strip under row 0 belongs to row 0.
    for (float d : {0.01f, 0.3f, 0.6f, 0.9f, 1.19f}) EXPECT_EQ(StaticVar::getYByPos(s + d), 0) << d;
    EXPECT_EQ(StaticVar::getYByPos(s - 0.5f), -1);    // -1.41 truncates to -1
    EXPECT_EQ(StaticVar::getYByPos(s - 1.3f), -2);    // -2.08
    EXPECT_EQ(StaticVar::getYByPos(s + 2.39f), 0);    // 0.99
    // Every row position as the board computes it in floats maps back to its row.
    for (int r = 0; r < 60; ++r) {
        // A float sum a hair too small would otherwise be cut to the row below, so the conversion
        // has to absorb rounding error at exact row positions.
        EXPECT_EQ(StaticVar::getYByPos(s + 1.2f + 1.2f * static_cast<float>(r)), r) << r;
        EXPECT_EQ(StaticVar::getYByPos(s + 1.2f + 1.2f * static_cast<float>(r) + 0.6f), r) << r;
    }
}

TEST(StaticVar, RandomIdIsThePrefixAndTwentyDigits) {
    Engine engine;
    for (int i = 0; i < 500; ++i) {
        std::string id = StaticVar::randomId("Brick_");
        ASSERT_EQ(id.size(), 26u);
        EXPECT_EQ(id.rfind("Brick_", 0), 0u);
        EXPECT_TRUE(std::all_of(id.begin() + 6, id.end(), [](char c) { return c >= '0' && c <= '9'; })) << id;
    }
    EXPECT_NE(StaticVar::randomId("Brick_"), StaticVar::randomId("Brick_"));
}

TEST(Mode, PoolIsAShuffledPermutationAndTheSameSeedReplaysIt) {
    struct Run {
        std::vector<int> pool;
        std::vector<int> draws;
    };
    // Each call has an engine of its own, so the seed is the sole difference between runs. The
    // pool is copied out because the engine is gone when the lambda returns.
    auto run = [](std::uint64_t seed) {
        EngineConfig cfg;
        cfg.seed = seed;
        Engine engine(cfg);
        Mode* mode = GameObject::create("Mode")->addComponent<Mode>();
        // On the second and third run this needs the Mode of the previous engine to have released
        // the pointer, since a second Mode does not take it over.
        EXPECT_EQ(Mode::instance, mode);
        Run r{mode->randomNumber, {}};
        for (int i = 0; i < 200; ++i) r.draws.push_back(StaticVar::randomNumber({20, 30, 40}, 100));
        return r;
    };
    Run a = run(42), b = run(42), c = run(43);
    ASSERT_EQ(a.pool.size(), 50000u);
    std::vector<int> sorted = a.pool;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(50000);
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);
    EXPECT_NE(a.pool, identity);
    EXPECT_EQ(a.pool, b.pool);
    EXPECT_EQ(a.draws, b.draws);
    EXPECT_NE(a.pool, c.pool);

    // A permutation of 0..49999 makes quarters exact over the pool.
    std::vector<int> counts(4, 0);
    // 50000 numbers hold 500 full rounds of 0 to 99, and each weight covers 25 of them: 25 * 500 =
    // 12500.
    for (int n : a.pool) ++counts[static_cast<std::size_t>(Mode::chooseIndex({25, 25, 25, 25}, n % 100))];
    EXPECT_EQ(counts, (std::vector<int>{12500, 12500, 12500, 12500}));
}

TEST(SaveGame, FreshInstallGetsTheDefaults) {
    Engine engine;
    SaveGame* save = makeSaveGame();
    ASSERT_EQ(SaveGame::instance, save);
    EXPECT_EQ(save->getKey("Gear", 0), 5);
    EXPECT_EQ(save->getKey("Gold", 0), 2000);
    EXPECT_EQ(save->getKey("LevelCampaign", 0), 0);
    EXPECT_EQ(save->getKey("Item"), "0-0-0-0");
    EXPECT_EQ(save->getKey("Turtorial"), StaticVar::turtorialKey);
    for (const char* k : {"Sound", "Music", "Vibration", "GiftBoxStar"}) {
        // A key stored as 0 and an absent key both read as 0, so checkKey is needed to show that
        // these were written.
        EXPECT_TRUE(save->checkKey(k)) << k;
        EXPECT_EQ(save->getKey(k, 0), 0) << k;
    }
    for (const char* k : {"IsDoneTurtorial", "FaceLogin", "IntaLogin"}) EXPECT_FALSE(save->checkKey(k)) << k;

    auto levels = Json::parse(save->getKey("LevelSave").value_or(""));
    ASSERT_TRUE(levels && levels->is_array());
    // One entry per campaign level of the shipped pack.
    EXPECT_EQ(levels->size(), StaticVar::loadTextData("MapData\\Mapdata").size());
    EXPECT_GE(levels->size(), 100u);
    EXPECT_EQ((*levels)[0]["Status"], "Unlock");
    EXPECT_EQ((*levels)[1]["Status"], "Lock");
    auto bonus = Json::parse(save->getKey("LevelBonusSave").value_or(""));
    ASSERT_TRUE(bonus && bonus->is_array() && !bonus->empty());
    EXPECT_EQ(GunData::selectedGun(StaticVar::getGunSave()), IDGun::GUN_NORMAL);
}

TEST(SaveGame, DefaultsNeverOverwritePresentKeys) {
    Engine engine;
    StoreSystem::of(engine).store().setInt("Gold", 12);
    StoreSystem::of(engine).store().setString("Item", "1-2-3-4");
    SaveGame* save = makeSaveGame();
    EXPECT_EQ(save->getKey("Gold", 0), 12);
    EXPECT_EQ(save->getKey("Item"), "1-2-3-4");
    EXPECT_EQ(save->getKey("Gear", 0), 5);
}

TEST(SaveGame, TutorialRepairWipesOnlyHalfDoneTutorials) {
    struct Case {
        const char* name;
        std::string tutorialText;
        bool wiped;
    };
    std::string blanks = tutorial(12);
    blanks.replace(0, 1, " 1 ");
    std::string entry5 = tutorial(4);  // entries 0-4 done, 5 not
    std::string gapAt5 = tutorial(20);
    gapAt5[10] = '0';                  // entry 5 is "0" though later ones are "1"
    std::string notBegunBlank = " 0 ," + tutorial(-1).substr(2);
    // The rule behind the table: once entry 0 is done, entries 0 to 12 must all be done or the
    // save is wiped. A list of zeros counts as not begun and is left alone.
    const std::vector<Case> cases = {
        {"not begun", tutorial(-1), false},
        {"not begun, with blanks", notBegunBlank, false},
        {"only step 0 done", tutorial(0), true},
        {"left at step 5", entry5, true},
        {"a hole at step 5", gapAt5, true},
        {"step 12 missing", tutorial(11), true},
        {"steps 0-12 done", tutorial(12), false},
        {"steps 0-12 done, blanks around", blanks, false},
        {"all done", tutorial(61), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        KeyValueStore& store = StoreSystem::of(engine).store();
        store.setString("Turtorial", c.tutorialText);
        store.setInt("Gold", 777);
        // These keys have no default, so after a wipe they are absent, while Gold returns as 2000.
        // That shows that the repair clears more of the store than just the tutorial.
        store.setInt("DailyMission0", 3);
        store.setInt("BrickNew_5", 0);
        store.setString("DateMission", "2024-01-01");
        SaveGame* save = makeSaveGame();
        if (c.wiped) {
            EXPECT_EQ(save->getKey("Turtorial"), StaticVar::turtorialKey);
            EXPECT_EQ(save->getKey("Gold", 0), 2000);
            for (const char* k : {"DailyMission0", "BrickNew_5", "DateMission"}) EXPECT_FALSE(save->checkKey(k)) << k;
        } else {
            EXPECT_EQ(save->getKey("Turtorial"), c.tutorialText);
            EXPECT_EQ(save->getKey("Gold", 0), 777);
            for (const char* k : {"DailyMission0", "BrickNew_5", "DateMission"}) EXPECT_TRUE(save->checkKey(k)) << k;
        }
        // checkTutorial is true only when entries 0 to 12 are done; after a wipe the tutorial
        // starts from zeros, which counts as undone.
        EXPECT_EQ(save->checkTutorial(), !c.wiped && c.tutorialText != tutorial(-1) && c.tutorialText != notBegunBlank);
    }
}

TEST(SaveGame, CurrencyChangesRefuseOverdraftsAndTellTheListeners) {
    Engine engine;
    SaveGame* save = makeSaveGame();
    auto* probe = GameObject::create("Probe")->addComponent<ListenerProbe>();

    save->setKey(499, "Gold");
    EXPECT_FALSE(save->changeGold(-500));
    EXPECT_EQ(save->getKey("Gold", 0), 499);
    // setKey writes the value without telling the listeners, and a refused change tells them
    // nothing either, so the counters are still zero.
    EXPECT_EQ(probe->gold + probe->upgrade, 0);
    EXPECT_TRUE(probe->missions.empty());

    save->setKey(500, "Gold");
    EXPECT_TRUE(save->changeGold(-500));
    EXPECT_EQ(save->getKey("Gold", 0), 0);
    EXPECT_EQ(probe->gold, 1);
    EXPECT_EQ(probe->upgrade, 1);
    // The mission event gets the amount spent as a positive number, with 5 as its first argument.
    EXPECT_EQ(probe->missions, (std::vector<std::pair<int, int>>{{5, 500}}));

    EXPECT_TRUE(save->changeGold(300));
    EXPECT_EQ(save->getKey("Gold", 0), 300);
    EXPECT_EQ(probe->gold, 2);
    EXPECT_EQ(probe->missions.size(), 1u);  // earning is never a mission event

    EXPECT_FALSE(save->changeGear(-6));
    EXPECT_EQ(save->getKey("Gear", 0), 5);
    EXPECT_EQ(probe->gear, 0);
    EXPECT_TRUE(save->changeGear(-5));
    EXPECT_EQ(save->getKey("Gear", 0), 0);
    EXPECT_EQ(probe->gear, 1);
    EXPECT_EQ(probe->upgrade, 3);
    EXPECT_EQ(probe->missions.size(), 1u);  // spending gear is not reported

    // The sign is ignored: the question is whether 300 can cover the amount. INT_MIN has no
    // positive counterpart in an int, so a plain negation would overflow; it has to be refused.
    EXPECT_TRUE(save->checkGold(-300));
    EXPECT_FALSE(save->checkGold(301));
    EXPECT_FALSE(save->checkGold(INT_MIN));
    // The sum would pass the int range, so the balance stops at the maximum instead of wrapping to
    // a negative one.
    save->setKey(INT32_MAX - 10, "Gold");
    EXPECT_TRUE(save->changeGold(100));
    EXPECT_EQ(save->getKey("Gold", 0), INT32_MAX);

    // A destroyed listener is never called back, even when it forgot to clear its slot.
    GameObject::destroy(probe->gameObject());
    engine.runFrames(1);
    EXPECT_TRUE(save->changeGold(-1));
    EXPECT_FALSE(save->listeners.setGold.isSet());
}

TEST(SaveGame, ListenerSlotIsClearedOnlyByItsOwner) {
    Engine engine;
    SaveGame* save = makeSaveGame();
    auto* probe = GameObject::create("Probe")->addComponent<ListenerProbe>();
    // A caller that is not the owner cannot empty the slot, so a listener on its way out leaves
    // its successor's registration in place.
    save->listeners.setGold.clear(save);
    EXPECT_TRUE(save->listeners.setGold.isSet());
    save->listeners.setGold.clear(probe);
    EXPECT_FALSE(save->listeners.setGold.isSet());
    save->changeGold(1);
    EXPECT_EQ(probe->gold, 0);
    EXPECT_EQ(probe->upgrade, 1);
}

TEST(SaveGame, KeysReadZeroOrNothingWhenAbsent) {
    Engine engine;
    SaveGame* save = makeSaveGame();
    save->reset();
    EXPECT_EQ(save->getKey("Gold", 0), 2000);
    StoreSystem::of(engine).store().deleteAll();
    // The 7 is not a fallback; an absent key reads as 0 here even though 7 is passed.
    EXPECT_EQ(save->getKey("Gold", 7), 0);
    EXPECT_EQ(save->getKey("Item"), std::nullopt);
    EXPECT_FALSE(save->checkGold(1));
    EXPECT_TRUE(save->setKey("text", "Gold"));
    EXPECT_EQ(save->getKey("Gold", 0), 0);  // a string under an integer key reads as 0
    save->setKey(1, "Other");
    save->deleteKey("Other");
    EXPECT_FALSE(save->checkKey("Other"));
    // Stored without going through SaveGame: reset clears keys it has no default for before the
    // defaults are back in place.
    StoreSystem::of(engine).store().setInt("Foreign", 1);
    save->reset();
    EXPECT_FALSE(save->checkKey("Foreign"));
    EXPECT_EQ(save->getKey("Gold", 0), 2000);
}

TEST(SaveGame, UnreadableGunSaveFallsBackToTheDefaultState) {
    Engine engine;
    makeSaveGame();
    // The text breaks off inside an object, so it cannot be parsed; the fallback is a default
    // state of eight guns, and the failure is logged under the key's name.
    StoreSystem::of(engine).store().setString("GunSave", "[{\"IDGun\":");
    LogCapture log;
    JsonNode state = StaticVar::getGunSave();
    EXPECT_TRUE(log.contains("GunSave"));
    ASSERT_TRUE(state.is_array());
    EXPECT_EQ(state.size(), 8u);
    EXPECT_EQ(GunData::selectedGun(state), IDGun::GUN_NORMAL);
}

TEST(GunData, DerivedNumbers) {
    JsonNode gun = {{"BulletStart", 3}, {"RateStart", 10}, {"RateSkill", 50}};
    // The extra balls are half the level, rounded up: level 3 adds 2 to the 3 at the start, and
    // level 19 adds 10.
    const int balls[][2] = {{0, 3}, {1, 4}, {2, 4}, {3, 5}, {19, 13}};
    for (auto& [level, expected] : balls) EXPECT_EQ(GunData::startBalls(gun, level), expected) << level;

    // The rise is level * RateSkill / 100, with halves going to the even number: level 3 gives
    // 1.5, so 2 and 12; level 5 gives 2.5, also 2 and 12; level 7 gives 3.5, so 4 and 14.
    const int chance[][2] = {{0, 10}, {1, 10}, {3, 12}, {5, 12}, {7, 14}, {9, 14}, {19, 20}};
    for (auto& [level, expected] : chance) EXPECT_EQ(GunData::playSkillChance(gun, level), expected) << level;
    EXPECT_DOUBLE_EQ(GunData::shownSkillIncrease(gun, 5), 2.5);
    EXPECT_EQ(GunData::playSkillChance(8, 40, 5), 10);   // exactly 2
    EXPECT_EQ(GunData::playSkillChance(8, 37, 5), 10);   // 1.85
    // -2.5 goes to the even -2 and -3.5 to -4; -2.51 is past the half, so it goes to -3.
    EXPECT_EQ(GunData::roundHalfEven(-250, 100), -2);
    EXPECT_EQ(GunData::roundHalfEven(-350, 100), -4);
    EXPECT_EQ(GunData::roundHalfEven(-251, 100), -3);

    auto state = [](std::vector<std::pair<const char*, int>> guns) {
        JsonNode a = JsonNode::array();
        for (auto& [name, selected] : guns) a.push_back({{"IDGun", name}, {"Status", "Unlock"}, {"Selected", selected}, {"Level", 0}});
        return a;
    };
    // With nothing selected the two lookups differ: selectedIndex reports -1, while selectedGun
    // falls back to GUN_NORMAL, as it also does for an unknown name or a null state.
    EXPECT_EQ(GunData::selectedGun(state({{"GUN_NORMAL", 0}, {"GUN_ROCKET", 0}})), IDGun::GUN_NORMAL);
    EXPECT_EQ(GunData::selectedIndex(state({{"GUN_NORMAL", 0}, {"GUN_ROCKET", 0}})), -1);
    // Where two entries are selected, the later one in the list wins.
    EXPECT_EQ(GunData::selectedGun(state({{"GUN_HEAL", 1}, {"GUN_ROCKET", 0}, {"GUN_BOOM", 1}})), IDGun::GUN_BOOM);
    EXPECT_EQ(GunData::selectedGun(state({{"GUN_LASER", 1}})), IDGun::GUN_NORMAL);
    EXPECT_EQ(GunData::selectedGun(JsonNode()), IDGun::GUN_NORMAL);

    EXPECT_EQ(GunData::goldPrice("G_1500"), 1500);
    EXPECT_EQ(GunData::goldPrice("V_1"), std::nullopt);
    EXPECT_EQ(GunData::goldPrice("G_abc"), std::nullopt);
    EXPECT_EQ(GunData::goldPrice("G"), std::nullopt);
    EXPECT_EQ(GunData::skillNames({{"IDSkill", {"Heal", "Push"}}}), "Heal, Push");
    EXPECT_EQ(GunData::skillNames({{"IDSkill", {{"a", "Heal"}, {"b", "Push"}}}}), "Heal, Push");
    EXPECT_FALSE(GunData::isOwned({{"Status", "Lock"}}));
    EXPECT_TRUE(GunData::isOwned({{"Status", "Bought"}}));
}

TEST(GunData, ShippedFilesFitTheirFormats) {
    JsonNode table = StaticVar::getGunData();
    JsonNode state = StaticVar::loadTextData("MapData\\GunSaveDefault");
    JsonNode cost = StaticVar::loadTextData("MapData\\CostUpgradeGun");
    ASSERT_TRUE(table.is_array());
    ASSERT_EQ(table.size(), 8u);
    ASSERT_TRUE(state.is_array());
    ASSERT_EQ(state.size(), 8u);
    int lastPrice = -1;
    for (int i = 0; i < 8; ++i) {
        const JsonNode& g = table[static_cast<std::size_t>(i)];
        EXPECT_EQ(g["IDGun"], StaticVar::gunName(static_cast<IDGun>(i)));
        EXPECT_EQ(state[static_cast<std::size_t>(i)]["IDGun"], g["IDGun"]);
        auto price = GunData::goldPrice(g["Price"].get<std::string>());
        ASSERT_TRUE(price);
        EXPECT_GT(*price, lastPrice);
        lastPrice = *price;
        EXPECT_TRUE(g["IDSkill"].is_array());
        EXPECT_FALSE(g["Name"].get<std::string>().empty());
        EXPECT_FALSE(g["Infor"].get<std::string>().empty());
        EXPECT_GE(g["BulletStart"].get<int>(), 1);
        EXPECT_EQ(GunData::isOwned(state[static_cast<std::size_t>(i)]), i == 0);
        EXPECT_EQ(state[static_cast<std::size_t>(i)]["Selected"], i == 0 ? 1 : 0);
    }
    ASSERT_TRUE(cost.is_array());
    // One cost per step from level 0 to 18, so level 19 has no further price.
    ASSERT_EQ(cost.size(), 19u);
    for (int level = 1; level <= 18; ++level)
        EXPECT_GT(GunData::upgradeCost(cost, level)->gold, GunData::upgradeCost(cost, level - 1)->gold);
    EXPECT_TRUE(GunData::upgradeCost(cost, 18));
    EXPECT_FALSE(GunData::upgradeCost(cost, 19));
    EXPECT_FALSE(GunData::upgradeCost(cost, -1));
}

TEST(AppShell, SingletonsStaySingleAcrossSceneLoads) {
    Engine engine;
    registerScenes(engine.scenes());
    // The carrier takes its level from the save when the loading scene starts, so the value goes
    // in first.
    StoreSystem::of(engine).store().setInt("LevelCampaign", 7);
    engine.scenes().loadImmediately("Loading");
    engine.runFrames(1);
    SaveGame* save = SaveGame::instance;
    Mode* mode = Mode::instance;
    DontDestroyOnload* carrier = DontDestroyOnload::instance;
    ASSERT_TRUE(save && mode && carrier);
    EXPECT_EQ(carrier->level, 7);
    EXPECT_EQ(carrier->typeLucky, -1);
    EXPECT_EQ(carrier->gameObject()->scene(), &engine.scenes().persistentScene());

    engine.runSeconds(2.5);
    ASSERT_EQ(engine.scenes().activeScene()->name(), "Menu");

    // Each return to the loading scene builds its singletons again. The copies must remove
    // themselves and leave the first ones in place; two frames give the queued copies time to go.
    for (const char* scene : {"Loading", "Menu", "Loading"}) {
        engine.scenes().loadImmediately(scene);
        engine.runFrames(2);
        EXPECT_EQ(SaveGame::instance, save) << scene;
        EXPECT_EQ(Mode::instance, mode);
        EXPECT_EQ(DontDestroyOnload::instance, carrier);
        EXPECT_EQ(countInPersistent<SaveGame>(), 1);
        EXPECT_EQ(countInPersistent<Mode>(), 1);
        EXPECT_EQ(countInPersistent<DontDestroyOnload>(), 1);
    }
    // Differs from the 7 in the save, so a carrier that read the save again on this pass would be
    // noticed.
    carrier->level = 3;
    engine.runSeconds(2.5);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Menu");
    EXPECT_EQ(carrier->level, 3);
    EXPECT_EQ(Loading::instance, nullptr);  // gone with the loading scene
}

TEST(AppShell, OtherSingletonsDestroyTheirOwnObjectWhenSecond) {
    Engine engine;
    GameObject* first = GameObject::create("First");
    auto* list = first->addComponent<PrefapsList>();
    auto* loading = first->addComponent<Loading>();
    GameObject* second = GameObject::create("Second");
    second->addComponent<PrefapsList>();
    auto* secondLoading = second->addComponent<Loading>();
    EXPECT_EQ(PrefapsList::instance, list);
    EXPECT_EQ(Loading::instance, loading);
    EXPECT_TRUE(second->isDestroyQueued());  // by the second PrefapsList, never by Loading
    (void)secondLoading;

    for (int which = 0; which < 3; ++which) {
        GameObject* original = GameObject::create("Original");
        GameObject* copy = GameObject::create("Copy");
        if (which == 0) {
            original->addComponent<SaveGame>();
            copy->addComponent<SaveGame>();
        } else if (which == 1) {
            original->addComponent<Mode>();
            copy->addComponent<Mode>();
        } else {
            original->addComponent<DontDestroyOnload>();
            copy->addComponent<DontDestroyOnload>();
        }
        EXPECT_FALSE(original->isDestroyQueued()) << which;
        EXPECT_TRUE(copy->isDestroyQueued()) << which;
    }
    engine.runFrames(1);
    // The copies are gone by now, and their removal must not have cleared a pointer that belongs
    // to the original.
    EXPECT_TRUE(SaveGame::instance && Mode::instance && DontDestroyOnload::instance);

    GameObject* third = GameObject::create("Third");
    third->addComponent<Loading>();
    EXPECT_FALSE(third->isDestroyQueued());
    // A further Loading neither takes the pointer nor queues its own object, unlike the other
    // singletons tried here.
    EXPECT_EQ(Loading::instance, loading);

    GameObject::destroy(first);
    engine.runFrames(1);
    EXPECT_EQ(PrefapsList::instance, nullptr);
    EXPECT_EQ(Loading::instance, nullptr);
}

TEST(AppShell, LoadingSceneShowsProgressThenOpensTheMenu) {
    Engine engine;
    registerScenes(engine.scenes());
    engine.scenes().loadImmediately("Loading");
    GameObject* panel = engine.scenes().find("Canvas/LoadingPanel");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->activeSelf());
    engine.runFrames(1);
    EXPECT_TRUE(panel->activeSelf());
    Image* fill = Loading::instance->progressImage();
    ASSERT_TRUE(fill);
    EXPECT_TRUE(fill->filled);
    EXPECT_EQ(fill->fillAmount, 0.f);
    // Together with the first frame this stays short of the 2 s wait, so the bar has not moved.
    engine.runSeconds(1.9);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Loading");
    EXPECT_EQ(fill->fillAmount, 0.f);
    engine.runSeconds(0.5);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Menu");
    GameObject* title = engine.scenes().find("Canvas/MenuPanel/TopBar/Title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->getComponent<Text>()->text, "Zintaro");
}

TEST(AppShell, ProgressBarFollowsTheLoaderUntilDone) {
    Engine engine;
    GameObject* g = GameObject::create("Loader");
    auto* loading = g->addComponent<Loading>();  // no panel: its own start only waits (2 s) first
    auto* image = GameObject::create("Bar", g)->addComponent<Image>();
    auto op = std::make_shared<AsyncOperation>();
    op->progress = 0.45f;
    loading->startRoutine(loading->showProgress(op, image));
    // A load reports up to 0.9 before it finishes, so the bar shows progress / 0.9: 0.45 becomes
    // 0.5. The first update happens inside startRoutine.
    EXPECT_NEAR(image->fillAmount, 0.5f, 1e-6);
    op->progress = 0.9f;
    engine.runFrames(1);
    EXPECT_NEAR(image->fillAmount, 1.f, 1e-6);
    // Progress falls back as isDone is set, so an update after the end would show as 0.5.
    op->progress = 0.45f;
    op->isDone = true;
    engine.runFrames(3);
    EXPECT_NEAR(image->fillAmount, 1.f, 1e-6);  // no longer updated once done
}

TEST(AppShell, SetLogAppendsToTheLogText) {
    Engine engine;
    auto* carrier = GameObject::create("Carrier")->addComponent<DontDestroyOnload>();
    carrier->setLog("nothing to write to");  // no LogText: nothing happens
    GameObject* panel = GameObject::create("Panel");
    auto* text = GameObject::create("LogText", panel)->addComponent<Text>();
    text->text = "start";
    // The text did not exist at the first call, so the lookup has to find it now rather than
    // remember the earlier miss.
    carrier->setLog("one");
    carrier->setLog("two");
    EXPECT_EQ(text->text, "start\none\ntwo");
}

TEST(LevelSaveList, RepairKeepsSoundElementsAndMendsTheRest) {
    struct Case {
        const char* entry;
        int index, reached;
        const char* repaired;  // the element afterwards
        bool changed;
    };
    // A valid status is kept. An invalid or missing one is set from the index: up to reached it
    // becomes Unlock, as for 1 with 3 reached, and beyond it Lock, as for 5 with 3. Stars are
    // mended to a whole number not below 0, so -4 gives 0, the text 3 gives 3 and 2.5 gives 2;
    // unknown keys stay.
    const Case cases[] = {
        {R"({"Status":"Lock","Star":2})", 3, 0, R"({"Star":2,"Status":"Lock"})", false},
        {R"({"Status":"Unlock","Star":0,"Extra":1})", 0, 0, R"({"Extra":1,"Star":0,"Status":"Unlock"})", false},
        {"5", 0, 0, R"({"Star":0,"Status":"Unlock"})", true},
        {"null", 4, 2, R"({"Star":0,"Status":"Lock"})", true},
        {R"({"Status":7,"Star":1})", 1, 3, R"({"Star":1,"Status":"Unlock"})", true},
        {R"({"Status":"Open","Star":1})", 5, 3, R"({"Star":1,"Status":"Lock"})", true},
        {R"({"Status":"Lock","Star":-4})", 2, 0, R"({"Star":0,"Status":"Lock"})", true},
        {R"({"Status":"Lock","Star":"3"})", 2, 0, R"({"Star":3,"Status":"Lock"})", true},
        {R"({"Status":"Lock","Star":2.5})", 2, 0, R"({"Star":2,"Status":"Lock"})", true},
    };
    for (const Case& c : cases) {
        JsonNode entry = *Json::parse(c.entry);
        const std::string what = LevelSaveList::repair(entry, c.index, c.reached);
        EXPECT_EQ(Json::dump(entry), c.repaired) << c.entry;
        // repair returns a description of what it changed, and an empty one tells the caller that
        // the element was sound.
        EXPECT_EQ(!what.empty(), c.changed) << c.entry;
    }
}
