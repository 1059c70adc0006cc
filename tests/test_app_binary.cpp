/*
 * Runs the built game as a separate process and judges it from outside, by its exit code, its
 * printed JSON lines, its error output and the files it leaves. Most tests hand a command script
 * to runGame, which always runs headless; those that need a window or check other options build
 * their own shell command. Temporary names carry the process id, so test processes running side by
 * side do not share files.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/io/Json.h"

namespace fs = std::filesystem;

namespace {
// An exitCode of -1 means that the process could not be started or did not exit normally, for
// instance because a signal ended it.
struct Result {
    int exitCode;
    std::string out;
};

// Runs the game binary with a script on standard input; stderr goes to `errFile`.
Result runGame(const std::string& args, const std::string& script, const std::string& errFile = "/dev/null") {
    // The name is the same for every call in one process, so calls must follow one another and not
    // overlap.
    fs::path scriptFile = fs::temp_directory_path() / ("zintaro-script-" + std::to_string(::getpid()) + ".txt");
    // The unnamed stream closes at the end of this statement, so the whole script is on disk
    // before the game starts.
    std::ofstream(scriptFile) << script;
    // The script reaches the game as a file named by --script. The shell splits this line, so
    // paths passed in args must not contain spaces.
    std::string cmd = std::string(ZINTARO_BINARY) + " --headless " + args + " --script " + scriptFile.string() + " 2>" + errFile;
    Result r{-1, ""};
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
        // pclose waits for the game to end and returns a wait status, which has to be unpacked to
        // get the exit code. Only then may the script file be removed.
        int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::remove(scriptFile);
    return r;
}

// A file that cannot be opened reads as an empty string, so a search in the text then fails in the
// calling test.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST(GameBinary, ScriptWritesTheSaveFileThatALaterRunReads) {
    fs::path dir = fs::temp_directory_path() / ("zintaro-bin-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string save = (dir / "save.db").string();
    auto first = runGame("--seed 3 --save " + save, "store set-int Probe 77\nstore set-string Words two words\n");
    ASSERT_EQ(first.exitCode, 0);
    // This run leaves out --fresh and names the same file, so the values can only come from what
    // the first run saved.
    auto second = runGame("--save " + save, "dump save\n");
    ASSERT_EQ(second.exitCode, 0);
    // Other output may come before the dump, so the last match is taken. With no dump at all,
    // substr throws and the test fails.
    auto line = second.out.substr(second.out.rfind("{\"dump\""));
    auto dump = Json::parse(line);
    ASSERT_TRUE(dump);
    EXPECT_EQ((*dump)["values"]["Probe"], 77);
    EXPECT_EQ((*dump)["values"]["Words"], "two words");
    fs::remove_all(dir);
}

TEST(GameBinary, BadScriptLinesExitWithTwoAndNameTheLine) {
    std::string err = (fs::temp_directory_path() / ("zintaro-err-" + std::to_string(::getpid()))).string();
    auto r = runGame("--fresh", "frames 1\nfly away\n", err);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(readFile(err).find("script line 2: unknown command 'fly'"), std::string::npos) << readFile(err);
    fs::remove(err);
}

// A load test measures one stretch of play: `frame-stats` prints the frames so far and starts a
// new count, and the line at exit covers only what came after it.
TEST(GameBinary, FrameStatsLinesCoverTheStretchesBetweenThem) {
    // Three lines are expected from two frame-stats commands, because the --frame-stats option
    // adds the one at exit, covering the last 5 frames.
    auto r = runGame("--fresh --seed 1 --frame-stats", "frames 30\nframe-stats\nframes 12\nframe-stats\nframes 5\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::vector<JsonNode> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("{\"frameStats\"", 0) == 0) lines.push_back(*Json::parse(line));
    ASSERT_EQ(lines.size(), 3u) << r.out;
    const int expected[] = {30, 12, 5};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const JsonNode& stats = lines[i]["frameStats"];
        // Each count may be off by one frame, but a count that was never reset would give 42 for
        // the second line and fail.
        EXPECT_NEAR(stats["frames"].get<int>(), expected[i], 1) << i;
        for (const char* field : {"medianMs", "p99Ms", "maxMs", "physicsMs", "renderMs"}) EXPECT_TRUE(stats[field].is_number()) << field;
        EXPECT_LE(stats["medianMs"].get<double>(), stats["maxMs"].get<double>());
    }
}

TEST(GameBinary, BadOptionsExitWithTwo) {
    // std::system returns a wait status like pclose, so the exit code is taken out with
    // WEXITSTATUS.
    int status = std::system((std::string(ZINTARO_BINARY) + " --headless --frames many 2>/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST(GameBinary, WindowShowsTheLoadingBarThenTheMenuUnderXvfb) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = fs::temp_directory_path() / ("zintaro-xvfb-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string loading = (dir / "loading.png").string(), menu = (dir / "menu.png").string();
    // The first picture is taken after 10 frames, while loading; the second waits for the Menu
    // scene and then gives it 5 more frames to draw.
    std::ofstream(dir / "script.txt") << "frames 10\nscreenshot " << loading << "\nuntil-scene Menu 30\nframes 5\nscreenshot "
                                      << menu << "\n";
    // Removing the SDL driver variables keeps a dummy driver set for the test run from being used
    // in place of the real window. The -a option makes xvfb-run pick a free display number.
    std::string cmd = "env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER xvfb-run -a " + std::string(ZINTARO_BINARY) +
                      " --fresh --script " + (dir / "script.txt").string() + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_EQ(WEXITSTATUS(status), 0);
    for (const auto& png : {loading, menu}) {
        SDL_Surface* s = IMG_Load(png.c_str());
        ASSERT_NE(s, nullptr) << png;
        // One 32-bit value per pixel lets the loop compare whole pixels, whatever format the PNG
        // was loaded in. The conversion makes a second surface, so both are freed.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        // Not blank: the picture holds more than one colour.
        auto* px = static_cast<std::uint32_t*>(rgba->pixels);
        std::uint32_t first = px[0];
        bool varied = false;
        for (int i = 0; i < rgba->w * rgba->h && !varied; ++i) varied = px[i] != first;
        EXPECT_TRUE(varied) << png;
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(s);
    }
    fs::remove_all(dir);
}

TEST(GameBinary, LevelCommandStartsThatLevelOnAFreshSave) {
    auto r = runGame("--fresh --seed 4", "level 5\nuntil-ready 60\ndump board\n");
    ASSERT_EQ(r.exitCode, 0);
    // The search includes the dump's kind, so a different dump printed earlier or later would not
    // be taken for the board.
    auto dump = Json::parse(r.out.substr(r.out.rfind("{\"dump\":\"board\"")));
    ASSERT_TRUE(dump);
    EXPECT_EQ((*dump)["dump"], "board");
    EXPECT_EQ((*dump)["level"], 5);
    EXPECT_EQ((*dump)["turnChapter"], 1);
    EXPECT_EQ((*dump)["grid"][0].size(), 7u);
}

TEST(GameBinary, AWindowRunWithoutADisplaySaysSoInsteadOfRunningUnseen) {
    std::string err = (fs::temp_directory_path() / ("zintaro-nodisplay-" + std::to_string(::getpid()))).string();
    // Without the display variables and a forced driver, SDL has no display server to connect to.
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(ZINTARO_BINARY) +
                      " --fresh --frames 5 >/dev/null 2>" + err;
    int status = std::system(cmd.c_str());
    // SDL may still find a way to draw straight to the screen on some machines; the case cannot be
    // tested there.
    if (WEXITSTATUS(status) == 0) GTEST_SKIP() << "this machine opened a real window without a display server";
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(readFile(err).find("cannot open the game window"), std::string::npos) << readFile(err);
    fs::remove(err);
}

TEST(GameBinary, ExportSoundsWritesEveryClipAsSixteenBitStereoWav) {
    // Neither "new" nor its parent exists yet, so the export has to create both levels.
    fs::path dir = fs::temp_directory_path() / ("zintaro-sounds-" + std::to_string(::getpid())) / "new";
    int status = std::system((std::string(ZINTARO_BINARY) + " --export-sounds " + dir.string() + " >/dev/null").c_str());
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const char* some[] = {"Button", "HitBallBoss", "CrystalCollectable", "Menu", "InGame"};
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) files += entry.path().extension() == ".wav";
    // The number is written out, so adding or removing a clip means changing it here.
    EXPECT_EQ(files, 34);
    for (const char* name : some) {
        SCOPED_TRACE(name);
        SDL_AudioSpec format{};
        Uint8* data = nullptr;
        Uint32 length = 0;
        // SDL allocates the sample buffer, and SDL_FreeWAV below gives it back.
        ASSERT_TRUE(SDL_LoadWAV((dir / (std::string(name) + ".wav")).string().c_str(), &format, &data, &length));
        EXPECT_EQ(format.freq, 44100);
        EXPECT_EQ(format.channels, 2);
        EXPECT_EQ(format.format, AUDIO_S16LSB);
        EXPECT_GT(length, 0u);
        SDL_FreeWAV(data);
    }
    fs::remove_all(dir.parent_path());
    // A folder that cannot be made is an error, not a silent success.
    status = std::system((std::string(ZINTARO_BINARY) + " --export-sounds /proc/zintaro-no 2>/dev/null").c_str());
    // /proc accepts no new folders even from root, so this fails whichever user runs the tests.
    EXPECT_NE(WEXITSTATUS(status), 0);
}
