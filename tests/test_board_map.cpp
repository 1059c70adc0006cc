// Level loading: chapters, grid filling, bosses, cell positions, targetable cells, announcements.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/io/Resources.h"
#include "test_board_scene.h"

namespace {
JsonNode chapter(const std::string& text) { return *Json::parse(text); }

struct Placed {
    int bricks = 0;
    int minRow = 1 << 20;
    std::vector<int> numbers;
};
Placed placed(const GameplayController& gc) {
    Placed p;
    for (size_t r = 0; r < gc.mapBlockGameObject.size(); ++r)
        for (const BlockData& cell : gc.mapBlockGameObject[r])
            if (cell.block) {
                ++p.bricks;
                p.minRow = std::min(p.minRow, static_cast<int>(r));
                p.numbers.push_back(cell.value);
            }
    return p;
}
}  // namespace

TEST(BoardMap, ChapterFillingRules) {
    struct Case {
        const char* name;
        const char* chapter;
        int rows;
        int bricks;      // exact number of bricks placed
        int lowestRow;   // no brick below this row
        int number;      // every number equals this (-1: not checked)
    };
    const Case cases[] = {
        {"only RowMaxCount places nothing", R"({"RowMaxCount": 5})", 5, 0, 0, -1},
        {"minRow keeps rows 0..2 empty", R"({"RowMaxCount": 8, "0": "5-3-1-9"})", 8, 5, 3, -1},
        {"equal bounds give minValue", R"({"RowMaxCount": 3, "0": "2-0-5-5"})", 3, 2, 0, 5},
        {"upper bound excluded", R"({"RowMaxCount": 4, "2": "6-0-7-8"})", 4, 6, 0, 7},
        {"empty member counts as none", R"({"RowMaxCount": 4, "0": "", "3": "0-0-1-5"})", 4, 0, 0, -1},
        {"no single template: never placed", R"({"RowMaxCount": 3, "21": "3-0-1-5"})", 3, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::uint64_t seed : {1u, 7u, 42u}) {
            BoardScene s(0, false, seed);
            s.gc->loadMap(chapter(c.chapter));
            ASSERT_EQ(static_cast<int>(s.gc->mapBlockGameObject.size()), c.rows);
            for (const auto& row : s.gc->mapBlockGameObject) EXPECT_EQ(row.size(), 7u);
            const Placed p = placed(*s.gc);
            EXPECT_EQ(p.bricks, c.bricks);
            EXPECT_EQ(s.gc->maxBlockCount, c.bricks);
            if (p.bricks > 0) {
                EXPECT_GE(p.minRow, c.lowestRow);
            }
            if (c.number >= 0) {
                for (int n : p.numbers) EXPECT_EQ(n, c.number);
            }
            EXPECT_EQ(s.gc->turnPlay, 0);
        }
    }
}

TEST(BoardMap, BossesAnchorAndCoverTheirCells) {
    BoardScene s(0, false, 3);
    s.gc->loadMap(chapter(R"({"RowMaxCount": 5, "19": "1-0-20-21", "0": "10-0-1-2"})"));
    const auto& grid = s.gc->mapBlockGameObject;
    ASSERT_TRUE(grid[0][2].block);
    EXPECT_EQ(grid[0][2].type, IDBricks::BRICK_BOSS_2x2);
    EXPECT_EQ(grid[0][2].value, 20);
    for (auto [r, c] : {std::pair{0, 3}, {1, 2}, {1, 3}}) {
        EXPECT_EQ(grid[static_cast<size_t>(r)][static_cast<size_t>(c)].value, -1) << r << "," << c;
        EXPECT_FALSE(grid[static_cast<size_t>(r)][static_cast<size_t>(c)].block) << "the sweep never fills a covered cell";
    }
    const Vector3 at = grid[0][2].block->transform().position();
    EXPECT_NEAR(at.x, -0.6f, 1e-4f);
    EXPECT_NEAR(at.y, 6.55f + 1.8f, 1e-4f);
    EXPECT_EQ(s.gc->maxBlockCount, 11);
}

TEST(BoardMap, BigBossCoversThreeByThree) {
    BoardScene big(0, false, 3);
    big.gc->loadMap(chapter(R"({"RowMaxCount": 4, "20": "1-0-30-31"})"));
    const auto& g3 = big.gc->mapBlockGameObject;
    EXPECT_EQ(g3[0][3].type, IDBricks::BRICK_BOSS_3x3);
    for (int r = 0; r <= 2; ++r)
        for (int c = 2; c <= 4; ++c)
            if (r != 0 || c != 3) {
                EXPECT_EQ(g3[static_cast<size_t>(r)][static_cast<size_t>(c)].value, -1) << r << "," << c;
            }
    EXPECT_EQ(g3[3][3].value, 0);
}

TEST(BoardMap, CellPositionsBySize) {
    BoardScene s(0, false);
    struct Case {
        int column, row, size;
        Vector2 atLoad;
    };
    const Case cases[] = {{0, 0, 1, {-3.6f, 7.75f}}, {6, 2, 1, {3.6f, 10.15f}}, {2, 0, 2, {-0.6f, 8.35f}},
                          {3, 1, 3, {0.0f, 10.15f}}, {3, 1, 4, {0, 0}}};
    s.gc->turnPlay = 4;
    for (const Case& c : cases) {
        const Vector2 load = s.gc->getPosBlockInstantiate(c.column, c.row, c.size);
        EXPECT_NEAR(load.x, c.atLoad.x, 1e-4f);
        EXPECT_NEAR(load.y, c.atLoad.y, 1e-4f);
        const Vector2 now = s.gc->getPosBlockInstantiateTurnplay(c.column, c.row, c.size);
        EXPECT_NEAR(now.y, c.size >= 1 && c.size <= 3 ? c.atLoad.y - 4.8f : 0.f, 1e-4f);
    }
    // A brick created after the chapter moved passes its cell and lands where its row stands now.
    s.gc->mapBlockGameObject.assign(6, std::vector<BlockData>(7));
    ASSERT_TRUE(s.gc->instantiateBrick(4, 3, 5, 1, 1, std::array<int, 2>{1, 5}, -1));
    const Vector3 at = s.gc->mapBlockGameObject[5][1].block->transform().position();
    EXPECT_NEAR(at.x, 1.2f - 3.6f, 1e-4f);
    EXPECT_NEAR(at.y, 1.2f * (5 - 4) + 1.2f + 6.55f, 1e-4f);
    EXPECT_FALSE(s.gc->instantiateBrick(0, 3, 6, 0, 1, std::nullopt, -1)) << "row outside the grid";
    EXPECT_FALSE(s.gc->instantiateBrick(19, 3, 0, 0, 1, std::nullopt, -1)) << "no single-cell boss";
}

TEST(BoardMap, TargetableCells) {
    BoardScene s(0, false);
    s.gc->mapBlockGameObject.assign(3, std::vector<BlockData>(7));
    s.gc->turnPlay = 6;  // rows 0..2 at y 0.55 .. 2.95, in view
    struct Case {
        int type;
        bool targetable;
    };
    const Case cases[] = {{0, true}, {17, true}, {22, false}, {24, false}, {25, false}, {13, true}};
    int column = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(s.gc->instantiateBrick(c.type, 4, 0, column, 1, std::array<int, 2>{column, 0}, 0)) << c.type;
        EXPECT_EQ(s.gc->checkIDBrick(0, column), c.targetable) << "type " << c.type;
        ++column;
    }
    EXPECT_FALSE(s.gc->checkIDBrick(0, 6)) << "empty cell";
    EXPECT_FALSE(s.gc->checkIDBrick(3, 0)) << "row beyond the grid";
    EXPECT_TRUE(s.gc->checkIDBrick(0, 0, 1.0f));
    EXPECT_FALSE(s.gc->checkIDBrick(0, 0, 0.5f)) << "above the height limit";
    s.gc->turnPlay = 0;
    ASSERT_TRUE(s.gc->instantiateBrick(0, 4, 1, 0, 1, std::array<int, 2>{0, 1}, 0));
    EXPECT_FALSE(s.gc->checkIDBrick(1, 0)) << "above y 7, out of view";
}

TEST(BoardMap, LevelPastTheEndPlaysTheLastLevel) {
    const JsonNode levels = StaticVar::loadTextData("MapData\\Mapdata");
    ASSERT_TRUE(levels.is_array());
    for (auto [level, expected] : {std::pair{100000, levels.back()}, {0, levels[0]}}) {
        BoardScene s(level, false);
        s.gc->initMapInfor();
        EXPECT_EQ(s.gc->mapInfor.size(), Json::elements(expected["LevelInfor"]).size()) << level;
    }
}

TEST(BoardMap, NewBrickAnnouncementShowsFirstUnseenOnce) {
    BoardScene s(0, false);
    s.gc->turnChapter = 1;
    s.gc->checkBrickNew();
    EXPECT_FALSE(s.gc->tusBrick->activeSelf()) << "nothing before the tutorial is done";
    EXPECT_FALSE(SaveGame::instance->checkKey("BrickNew_0"));

    SaveGame::instance->setKey(0, "IsDoneTurtorial");
    s.gc->checkBrickNew();
    ASSERT_TRUE(s.gc->tusBrick->activeSelf());
    GameObject* square = s.gc->tusBrick->find("0");
    ASSERT_TRUE(square);
    EXPECT_TRUE(square->activeSelf());
    EXPECT_EQ(BoardScene::text(square->child(0)), "Square");
    EXPECT_EQ(BoardScene::text(square->child(2)), "Every hit takes one off its number.");
    EXPECT_TRUE(SaveGame::instance->checkKey("BrickNew_0"));

    s.gc->tusBrick->setActive(false);
    s.gc->checkBrickNew();
    EXPECT_FALSE(s.gc->tusBrick->activeSelf()) << "a seen kind is not announced again";
    EXPECT_FALSE(square->activeSelf());
}

TEST(BoardMap, LevelStartEntersTheFirstChapter) {
    BoardScene s(0, true);
    s.engine.runSeconds(0.5);
    EXPECT_EQ(s.gc->turnChapter, 1);
    EXPECT_EQ(BoardScene::text(s.ui->levelGameplayText->gameObject()), "Level 1 - 1");
    EXPECT_GT(s.gc->maxBlockCount, 0);
    EXPECT_EQ(s.gc->bulletList->childCount(), s.gc->startBullet[0]) << "before the spin grants anything";
    EXPECT_GE(s.gc->startBullet[0], 3);
    EXPECT_EQ(BoardScene::text(s.gc->ballCountGameobject->gameObject()), std::to_string(s.gc->startBullet[0]));
    s.finishSpin();
    EXPECT_EQ(s.gc->turnPlay, 4) << "the chapter enters when its spin ends";
    EXPECT_FALSE(s.gc->isGameOver);
    EXPECT_TRUE(Joysticks::instance->isDown);
    s.engine.runSeconds(3);
    for (GameObject* g : s.gc->blockList->childList()) EXPECT_LT(g->transform().position().y, 7.0f) << "entered into view";
}

TEST(BoardMap, BothBossesTakeOnePassEachTwoByTwoFirst) {
    BoardScene s(0, false, 5);
    s.gc->loadMap(chapter(R"({"RowMaxCount": 4, "20": "1-0-30-31", "19": "1-0-20-21"})"));
    const auto& grid = s.gc->mapBlockGameObject;
    EXPECT_EQ(grid[0][2].type, IDBricks::BRICK_BOSS_2x2);
    EXPECT_EQ(grid[0][3].type, IDBricks::BRICK_BOSS_3x3) << "anchored on a cell the 2x2 boss covers";
    EXPECT_EQ(grid[0][3].value, 30);
    EXPECT_EQ(s.gc->maxBlockCount, 2);
}

TEST(BoardMap, EveryRemainingTypeIsEquallyLikelyWhateverItsCount) {
    // One row of seven cells, 50 squares and a single hexagon: picked by count the hexagon would
    // make it onto the row about one time in seven; picked uniformly it nearly always does.
    int hexagonPlaced = 0;
    constexpr int runs = 20;
    for (int seed = 1; seed <= runs; ++seed) {
        BoardScene s(0, false, static_cast<std::uint64_t>(seed));
        s.gc->loadMap(chapter(R"({"RowMaxCount": 1, "0": "50-0-1-2", "2": "1-0-1-2"})"));
        int bricks = 0;
        for (const BlockData& cell : s.gc->mapBlockGameObject[0]) {
            bricks += cell.block ? 1 : 0;
            hexagonPlaced += cell.type == IDBricks::BRICK_HEXAGON ? 1 : 0;
        }
        EXPECT_EQ(bricks, 7) << "the passes fill the row";
    }
    EXPECT_GE(hexagonPlaced, runs - 3);
}

TEST(BoardMap, TwoUnseenKindsInOneChapterAnnounceOnlyTheFirst) {
    // A copy of the game data whose first chapter introduces two kinds.
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / ("zintaro_board_data_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::copy(Resources::root(), data, fs::copy_options::recursive);
    std::ofstream(data / "MapData" / "DataNewBlock.json")
        << R"([{"Chapter": "0-1", "ID": "5", "Name": "Other", "Describe": "Not this chapter"},)"
        << R"({"Chapter": "0-0", "ID": "2", "Name": "Hexagon", "Describe": "Six faces"},)"
        << R"({"Chapter": "0-0", "ID": "1", "Name": "Triangle", "Describe": "Slanted"}])";
    struct RootRestore {
        std::string previous = Resources::root();
        ~RootRestore() { Resources::setRoot(previous); }
    } restore;
    Resources::setRoot(data.string());
    BoardScene s(0, false);
    SaveGame::instance->setKey(0, "IsDoneTurtorial");
    s.gc->turnChapter = 1;
    s.gc->checkBrickNew();
    GameObject* hexagon = s.gc->tusBrick->find("2");
    GameObject* triangle = s.gc->tusBrick->find("1");
    EXPECT_TRUE(hexagon->activeSelf());
    EXPECT_EQ(BoardScene::text(hexagon->child(2)), "Six faces.");
    EXPECT_FALSE(triangle->activeSelf());
    EXPECT_TRUE(SaveGame::instance->checkKey("BrickNew_2"));
    EXPECT_FALSE(SaveGame::instance->checkKey("BrickNew_1"));
    EXPECT_FALSE(SaveGame::instance->checkKey("BrickNew_5"));
    s.gc->checkBrickNew();  // a later call finds the first one seen and shows the one left
    EXPECT_FALSE(hexagon->activeSelf());
    EXPECT_TRUE(triangle->activeSelf());
    EXPECT_TRUE(SaveGame::instance->checkKey("BrickNew_1"));
    fs::remove_all(data);
}

TEST(BoardMap, AGunSaveWithNoGunSelectedPlaysTheDefaultGun) {
    struct Case {
        const char* name;
        const char* gunSave;
        int balls;  // GUN_NORMAL starts with 3, one more per two levels
    };
    const Case cases[] = {
        {"none selected: GUN_NORMAL at its own level",
         R"([{"IDGun":"GUN_HEAL","Status":"Unlock","Selected":0,"Level":9},)"
         R"({"IDGun":"GUN_NORMAL","Status":"Unlock","Selected":0,"Level":3}])",
         5},
        {"an empty list: GUN_NORMAL at level 0", "[]", 3},
        {"selected index beyond the gun table", R"([0,0,0,0,0,0,0,0,0,{"IDGun":"GUN_X","Selected":1}])", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardScene s(0, true);
        SaveGame::instance->setKey(c.gunSave, "GunSave");
        s.engine.runSeconds(0.5);
        EXPECT_EQ(s.gc->startBullet[0], c.balls);
        EXPECT_EQ(s.gc->bulletList->childCount(), c.balls);
        EXPECT_EQ(Joysticks::instance->IDGun, IDGun::GUN_NORMAL);
    }
}
