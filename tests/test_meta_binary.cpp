// The daily features as a player meets them, through the game binary and its driver scripts:
// several runs on one save file with the clock moved between them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/io/Json.h"

namespace fs = std::filesystem;

namespace {
// Result of one finished process. The exit code stays -1 when the process could not be started or
// did not exit normally, so comparing it with 0 catches those cases as well as a failing script.
struct GameRun {
    int exitCode = -1;
    std::string out;
    /// The last "dump save" values.
    JsonNode save() const {
        // Searching from the end lets a script dump several times and still report its final
        // state. Without a dump the node is empty.
        const auto at = out.rfind("{\"dump\":\"save\"");
        if (at == std::string::npos) return {};
        // If the output ends without a newline, find gives npos and the length is still large
        // enough for substr to take everything that is left.
        auto line = out.substr(at, out.find('\n', at) - at);
        auto node = Json::parse(line);
        return node ? (*node)["values"] : JsonNode{};
    }
};

// Each test gets its own fixture and starts without a save, because TearDown removes the
// directory. Within a test all game() calls share save.db, which is what carries state from one
// run to the next. The process id keeps parallel test processes apart.
class DailyFeatures : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("zintaro-daily-" + std::to_string(::getpid()));
    std::string saveFile = (dir / "save.db").string();
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the binary to its end and collects its standard output. The clock argument is only the
    // starting time; a script can still move it.
    GameRun game(const std::string& clock, const std::string& script, const std::string& extra = "") {
        fs::path scriptFile = dir / "script.txt";
        // The temporary stream is destroyed at the end of this statement, so the script is flushed
        // and closed before the command reads it.
        std::ofstream(scriptFile) << script;
        // The fixed seed makes runs repeatable. An empty script leaves out --script altogether, so
        // that an extra option such as --autoplay can drive the run.
        const std::string cmd = std::string(ZINTARO_BINARY) + " --headless --seed 5 --save " + saveFile + " --clock " + clock +
                                " " + extra + (script.empty() ? "" : " --script " + scriptFile.string()) + " 2>/dev/null";
        GameRun r;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            // A line longer than 4095 characters arrives in pieces, and appending them joins it
            // again, so long dump lines stay parseable.
            std::array<char, 4096> buf{};
            while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
            // pclose waits for the process and returns a wait status, which has to be decoded
            // before it can be compared with an exit code.
            const int status = pclose(p);
            r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return r;
    }
};

// The tutorial is marked done so a restart keeps the save (a half-done tutorial starts over).
const std::string pastTutorial =
    "store set-int IsDoneTurtorial 0\nstore set-string Turtorial 1,1,1,1,1,1,1,1,1,1,1,1,1,0\n";
}  // namespace

// Leaves out pastTutorial on purpose: the hint must show on a save whose tutorial has not been
// touched.
TEST_F(DailyFeatures, AFreshSaveSeesTheFirstHint) {
    GameRun r = game("2026-12-24T09:00:00", "until-scene Menu\nseconds 2\ndump scene\n");
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("{\"name\":\"Hint0\",\"active\":true"), std::string::npos);
    EXPECT_NE(r.out.find("\"name\":\"DailyBonusPanel\",\"active\":true"), std::string::npos);
}

// DailyBonus holds the date and two results, joined by underscores, with Null for a turn not yet
// used. The three runs follow it from one result, to two, to a new date with both slots empty.
TEST_F(DailyFeatures, TheBonusTurnsOnceADaySecondAfterAVideoAgainTheNextDay) {
    const std::string turn = "click Canvas/DailyBonusPanel/Content/Cards/4\nseconds 5\n";
    GameRun first = game("2026-12-24T09:00:00", pastTutorial + "until-scene Menu\nseconds 2\n" + turn + turn + "dump save\n");
    ASSERT_EQ(first.exitCode, 0);
    const std::string one = first.save()["DailyBonus"];
    // Eleven characters are the ten of the date plus the underscore.
    ASSERT_EQ(one.substr(0, 11), "24:12:2026_");
    EXPECT_EQ(one.substr(one.size() - 5), "_Null") << "the second touch found no turn open: " << one;

    // The video watched to its end (5 s) earns one more turn.
    GameRun second = game("2026-12-24T12:00:00", "until-scene Menu\nseconds 2\nclick Canvas/DailyBonusButton\nframes 2\n"
                                            "click Canvas/DailyBonusPanel/Content/AgainOffer\nseconds 7\n" +
                                                turn + "dump save\n");
    ASSERT_EQ(second.exitCode, 0);
    const std::string two = second.save()["DailyBonus"];
    // Cutting four characters drops the trailing Null, so the date and the first result must be
    // unchanged and only the second slot may differ.
    EXPECT_EQ(two.substr(0, one.size() - 4), one.substr(0, one.size() - 4));
    EXPECT_NE(two.substr(two.size() - 5), "_Null");
    EXPECT_EQ(two.find("Claim"), std::string::npos) << two;

    // The scene is dumped before the clock moves, while the day is still used up. Advancing 24
    // hours reaches 18:00 on the 25th inside the running game, so the new day has to be noticed
    // without a restart.
    GameRun third = game("2026-12-24T18:00:00", "until-scene Menu\nseconds 2\ndump scene\nclock advance 24\nseconds 3.5\n"
                                           "click Canvas/DailyBonusButton\nframes 2\ndump save\n");
    ASSERT_EQ(third.exitCode, 0);
    EXPECT_NE(third.out.find("\"name\":\"DailyBonusButton\",\"active\":false"), std::string::npos)
        << "both turns used: no button for the rest of the day";
    EXPECT_EQ(third.save()["DailyBonus"], "25:12:2026_Null_Null");
}

TEST_F(DailyFeatures, MissionsKeepTheirDayAcrossRestartsAndANewDateDrawsAgain) {
    // The selection and the counter are written by hand so that the later runs have known values
    // to compare with.
    GameRun first = game("2026-12-24T09:00:00", pastTutorial + "until-scene Menu\nframes 5\nstore set-string DateMission "
                                                           "24:12:2026_1_2_4_0_3\nstore set-int PlayChapterDailyProcess 2\n"
                                                           "dump save\n");
    ASSERT_EQ(first.exitCode, 0);
    GameRun again = game("2026-12-24T23:00:00", "until-scene Menu\nframes 5\ndump save\n");
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.save()["DateMission"], "24:12:2026_1_2_4_0_3");
    EXPECT_EQ(again.save()["PlayChapterDailyProcess"], 2);

    GameRun next = game("2026-12-25T08:00:00", "until-scene Menu\nframes 5\ndump save\n");
    ASSERT_EQ(next.exitCode, 0);
    const std::string drawn = next.save()["DateMission"];
    EXPECT_EQ(drawn.substr(0, 11), "25:12:2026_");
    // The new draw may contain this kind again, so the key may exist; it just must not carry over
    // yesterday's 2.
    EXPECT_FALSE(next.save().contains("PlayChapterDailyProcess") && next.save()["PlayChapterDailyProcess"] == 2);
}

// Starts kind 1 at 2 of 3, so one played level completes it. Setup, play, check and claim are
// separate processes, so each step also depends on the save written by the one before.
TEST_F(DailyFeatures, PlayingAndWinningALevelCountsAndACompleteMissionPaysOnce) {
    GameRun setup = game("2026-12-24T09:00:00", pastTutorial + "until-scene Menu\nframes 5\nstore set-string DateMission "
                                                           "24:12:2026_1_2_4_0_3\nstore set-int PlayChapterDailyProcess 2\n");
    ASSERT_EQ(setup.exitCode, 0);
    // The bot plays level 0 on this save to its win and goes home through the end screen.
    GameRun play = game("2026-12-24T10:00:00", "", "--autoplay");
    ASSERT_EQ(play.exitCode, 0);
    ASSERT_NE(play.out.find("\"result\":\"win\""), std::string::npos) << play.out;
    GameRun after = game("2026-12-24T10:30:00", "until-scene Menu\nframes 5\ndump save\n");
    JsonNode s = after.save();
    // The stored 2 plus this one level gives 3, while the win counter starts from nothing and
    // reaches 1.
    EXPECT_EQ(s["PlayChapterDailyProcess"], 3);
    EXPECT_EQ(s["WinChapterDailyProcess"], 1);
    EXPECT_GT(s["DestroyBrickDailyProcess"].get<int>(), 0);
    EXPECT_EQ(s["TakeStarDailyProcess"], 3);

    // Play 3 levels is done (its row is the first): claimed once, a second press pays nothing.
    const int gold = s["Gold"];
    GameRun claim = game("2026-12-24T11:00:00", "until-scene Menu\nframes 5\nclick Canvas/MissionsButton\nframes 2\n"
                                           "click Canvas/MissionPanel/Content/Body/MissionList/Mission_1/Inner/Claim\nframes 2\n"
                                           "dump save\nclick Canvas/MissionPanel/Content/Body/MissionList/Mission_1/Inner/Claim\n");
    // The dump comes before the second press because that press fails the run; the output gathered
    // until then can still be read.
    EXPECT_NE(claim.exitCode, 0) << "the claim control is gone once paid";
    EXPECT_EQ(claim.save()["Gold"], gold + 1500);
    EXPECT_EQ(claim.save()["PlayChapterDaily"], 3);
}
