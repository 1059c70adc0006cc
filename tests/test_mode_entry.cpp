/*
 * Checks entry into the two side modes from inside the test process and from outside it. The
 * in-process tests build an Engine, add physics, register the scenes and fill the persistent scene
 * before the first load, then press buttons by hierarchy path and step frames until the scene
 * change lands. The other tests start the binary through a shell, optionally with a script file,
 * and judge its exit code and the JSON lines on its standard output.
 * GameplayControllerBonus::instance belongs to the loaded mode scene, so the tests read it again
 * after a load instead of keeping the pointer.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "app/CommandLine.h"
#include "platform/audio/AudioSystem.h"
#include "modes/GameplayControllerBonus.h"
#include "modes/ModeSwitch.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/Json.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/Button.h"
#include "scenes/LoadingScene.h"
#include "scenes/Scenes.h"

namespace fs = std::filesystem;

namespace {
// What one run of the binary left behind. The exit code stays -1 when the pipe could not be opened
// or the shell did not end normally.
struct Output {
    int exitCode = -1;
    std::string out;
};

Output run(const std::string& args, const std::string& script = "") {
    // The process id keeps test processes running side by side from sharing a script. Within one
    // process the path is reused, so calls must not overlap.
    fs::path scriptFile = fs::temp_directory_path() / ("zintaro-mode-" + std::to_string(::getpid()) + ".txt");
    std::string cmd = std::string(ZINTARO_BINARY) + " --headless " + args;
    if (!script.empty()) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the child process opens it.
        std::ofstream(scriptFile) << script;
        cmd += " --script " + scriptFile.string();
    }
    // Log output is dropped so that the captured text holds standard output alone; tests compare
    // it whole and count its newlines.
    cmd += " 2>/dev/null";
    Output r;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
        // pclose waits for the child and returns a wait status, not an exit code, so the code has
        // to be unpacked from it.
        const int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Removing a file that was never written is no error, so runs without a script need no check.
    fs::remove(scriptFile);
    return r;
}

// False covers a missing object, an object without a Button, one hidden by itself or by a parent,
// and a press the button itself refused.
bool press(Engine& engine, const std::string& path) {
    GameObject* g = engine.scenes().find(path);
    Button* b = g ? g->getComponent<Button>() : nullptr;
    return b && g->activeInHierarchy() && b->press();
}

// Gives up after 240 frames without reporting it, so callers check the active scene afterwards. If
// the scene is already active, no frame runs.
void runUntilScene(Engine& engine, const std::string& name) {
    for (int i = 0; i < 240 && engine.scenes().activeScene()->name() != name; ++i) engine.runFrames(1);
}
}  // namespace

TEST(ModeEntry, CommandLineTakesBothModesAndNothingElse) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        const char* mode;
    };
    // Names are matched by case, the option needs a value, and a mode cannot be combined with a
    // level.
    const Case cases[] = {{{"--mode", "bonus"}, true, "bonus"},
                          {{"--mode", "pingpong", "--autoplay"}, true, "pingpong"},
                          {{"--mode", "Bonus"}, false, ""},
                          {{"--mode"}, false, ""},
                          {{"--mode", "bonus", "--level", "3"}, false, ""}};
    for (const Case& c : cases) {
        std::string error;
        auto cl = CommandLine::parse(c.args, error);
        EXPECT_EQ(cl.has_value(), c.ok) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
        if (cl && c.ok) {
            EXPECT_EQ(cl->mode.value_or(""), c.mode);
        }
        if (!c.ok) {
            // A refusal has to leave a message in the error string, not just an empty result.
            EXPECT_FALSE(error.empty());
        }
    }
    // The lower-case argument names map to capitalised scene names; an unknown name gives an empty
    // optional.
    EXPECT_EQ(ModeSwitch::sceneOf("bonus").value_or(""), "Bonus");
    EXPECT_EQ(ModeSwitch::sceneOf("pingpong").value_or(""), "Pingpong");
    EXPECT_FALSE(ModeSwitch::sceneOf("campaign"));
}

TEST(ModeEntry, TheMenuOpensBothModesAndTheirPanelsLeadBack) {
    Engine engine;
    engine.addSystem(std::make_unique<Physics2D>());
    registerScenes(engine.scenes());
    LoadingScene::buildPersistent(engine.scenes().persistentScene());
    engine.runFrames(1);
    for (const char* mode : {"Bonus", "Pingpong"}) {
        engine.scenes().loadImmediately("Menu");
        engine.runFrames(1);
        GameObject* panel = engine.scenes().find("Canvas/ModesPanel");
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->activeSelf());
        ASSERT_TRUE(press(engine, "Canvas/ModesButton"));
        EXPECT_TRUE(panel->activeSelf());
        // The helper refuses a button under an inactive parent, so this press depends on the panel
        // having been opened just before.
        ASSERT_TRUE(press(engine, std::string("Canvas/ModesPanel/Content/") + mode + "Button"));
        runUntilScene(engine, mode);
        ASSERT_EQ(engine.scenes().activeScene()->name(), mode);
        engine.runFrames(1);
        ASSERT_NE(GameplayControllerBonus::instance, nullptr);
        ASSERT_TRUE(press(engine, "Canvas/StartPanel/PlayButton"));
        EXPECT_TRUE(GameplayControllerBonus::instance->isPlaying());
        // Ends the round directly instead of playing until it is lost, which brings up the panel
        // holding Replay.
        GameplayControllerBonus::instance->dead();
        engine.runFrames(1);
        ASSERT_TRUE(press(engine, "Canvas/LostPanel/Content/Replay"));
        // The menu is not expected to appear, so this runs the full 240 frames. The name cannot
        // show when the reload is done, because the old and the new scene share it.
        runUntilScene(engine, "Menu");  // a replay reloads the mode; wait for its fresh board
        ASSERT_EQ(engine.scenes().activeScene()->name(), mode);
        engine.runFrames(1);
        ASSERT_FALSE(GameplayControllerBonus::instance->isPlaying()) << "a fresh round waits for its start";
        ASSERT_TRUE(press(engine, "Canvas/TopBar/MenuButton"));
        runUntilScene(engine, "Menu");
        EXPECT_EQ(engine.scenes().activeScene()->name(), "Menu");
    }
}

TEST(ModeEntry, TheModesPlayTheInGameTrackAndTheMenuItsOwn) {
    Engine engine;
    AudioSystem& audio = AudioSystem::of(engine);
    // Searches the play log from the newest entry back, so a clip played several times is judged
    // by its latest voice. A clip that was never played counts as silent.
    auto playing = [&audio](const std::string& name) {
        for (auto it = audio.played().rbegin(); it != audio.played().rend(); ++it)
            if (it->clip == name) return audio.isPlaying(it->voice);
        return false;
    };
    engine.addSystem(std::make_unique<Physics2D>());
    registerScenes(engine.scenes());
    LoadingScene::buildPersistent(engine.scenes().persistentScene());
    engine.runFrames(1);
    engine.scenes().loadImmediately("Menu");
    engine.runFrames(1);
    ASSERT_TRUE(playing("Menu"));
    for (const char* mode : {"Bonus", "Pingpong"}) {
        // This call takes the scene name, as sceneOf returns it, not the lower-case argument name.
        ModeSwitch::enter(mode);
        runUntilScene(engine, mode);
        engine.runSeconds(0.5);
        EXPECT_TRUE(playing("InGame")) << mode;
        EXPECT_FALSE(playing("Menu")) << mode;
        ModeSwitch::menu();
        runUntilScene(engine, "Menu");
        engine.runFrames(2);
        EXPECT_TRUE(playing("Menu")) << mode;
    }
}

TEST(ModeEntry, TheBotFinishesEachModeWithTheSameLineForTheSameSeed) {
    for (const char* mode : {"bonus", "pingpong"}) {
        // Two separate processes with equal arguments share no state, so equal output shows that
        // the seed alone fixes the round.
        const Output a = run(std::string("--autoplay --mode ") + mode + " --seed 4");
        const Output b = run(std::string("--autoplay --mode ") + mode + " --seed 4");
        ASSERT_EQ(a.exitCode, 0) << mode;
        EXPECT_EQ(a.out, b.out) << mode;
        auto line = Json::parse(a.out);
        ASSERT_TRUE(line) << a.out;
        EXPECT_EQ((*line)["mode"], mode);
        // Either ending is accepted, since the test is about a finished and repeatable round, not
        // about how well the bot plays.
        EXPECT_TRUE((*line)["result"] == "win" || (*line)["result"] == "lost") << a.out;
        EXPECT_GT((*line)["bricks"].get<int>(), 0);
        EXPECT_GT((*line)["gameSeconds"].get<double>(), 1.0);
        // The first newline must also be the last character: in a line of 80 characters plus its
        // newline, both sides are 80.
        EXPECT_EQ(a.out.find('\n'), a.out.size() - 1) << "exactly one line";
    }
}

TEST(ModeEntry, AScriptOpensEachModeFromTheMenuPlaysAndReturns) {
    // The driver's own `mode` command is what the Modes panel does; a second script checks it.
    const Output direct = run("--fresh --seed 2", "mode bonus\ndump mode\nmode pingpong\ndump mode\n");
    ASSERT_EQ(direct.exitCode, 0) << direct.out;
    // This searches the raw text, so it also pins the key order and the lack of spaces.
    EXPECT_NE(direct.out.find("\"mode\":\"bonus\",\"state\":\"waiting\""), std::string::npos) << direct.out;
    EXPECT_NE(direct.out.find("\"mode\":\"pingpong\",\"state\":\"waiting\""), std::string::npos) << direct.out;

    // The four dump commands, in order buttons, mode, mode, buttons, become dumps[0] to dumps[3]
    // below. Adding or moving one shifts those indexes.
    const std::string script = R"(until-scene Menu
frames 2
dump buttons
click Canvas/ModesButton
click Canvas/ModesPanel/Content/BonusButton
until-scene Bonus
click Canvas/StartPanel/PlayButton
press 0 2
seconds 3
release 0 2
dump mode
click Canvas/TopBar/MenuButton
until-scene Menu
click Canvas/ModesButton
click Canvas/ModesPanel/Content/PingpongButton
until-scene Pingpong
click Canvas/StartPanel/PlayButton
click Canvas/BottomBar/LaunchButton
seconds 2
dump mode
click Canvas/TopBar/MenuButton
until-scene Menu
dump buttons
)";
    const Output r = run("--fresh --seed 2", script);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::vector<JsonNode> dumps;
    std::size_t at = 0;
    while (at < r.out.size()) {
        const std::size_t end = r.out.find('\n', at);
        // Lines that are not JSON are skipped. A last line without a newline still works, because
        // substr cuts an oversized length at the end of the text.
        if (auto j = Json::parse(r.out.substr(at, end - at))) dumps.push_back(*j);
        at = end == std::string::npos ? r.out.size() : end + 1;
    }
    ASSERT_EQ(dumps.size(), 4u) << r.out;
    bool listed = false;
    for (auto& b : dumps[0]["buttons"]) listed = listed || b["path"] == "Canvas/ModesButton";
    EXPECT_TRUE(listed) << "the menu lists its Modes button";
    EXPECT_EQ(dumps[1]["mode"], "bonus");
    EXPECT_EQ(dumps[1]["state"], "playing");
    EXPECT_GT(dumps[1]["bricks"].get<int>(), 0) << "three seconds of the stream break bricks";
    EXPECT_EQ(dumps[2]["mode"], "pingpong");
    EXPECT_GT(dumps[2]["balls"].get<int>(), 0);
    EXPECT_EQ(dumps[3]["dump"], "buttons");
}
