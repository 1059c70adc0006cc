/*
 * Exercises the service layer in whole scenes: sharing a picture, opening pages, logging
 * analytics, ad settings and the script commands that report them. AdsScene supplies the engine
 * and its controllers, which the tests reach through their static instances once a frame has run.
 * Files go to temporary folders named after the process id, so parallel test processes don't meet.
 * The environment, the analytics file and the setting overrides are shared by the whole process,
 * so tests set them up before use and guards such as TemporaryCache put them back.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <sstream>

#include "app/AdsCommands.h"
#include "app/ScriptDriver.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/io/Json.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/StoreSystem.h"
#include "services/AnalyticsLog.h"
#include "services/CommunityController.h"
#include "services/ServiceController.h"
#include "test_ads_scene.h"
#include "test_http_server.h"

namespace {
namespace fs = std::filesystem;

/// A cache folder of the test's own ($XDG_CACHE_HOME), restored afterwards.
struct TemporaryCache {
    fs::path folder = fs::temp_directory_path() / ("zintaro-cache-" + std::to_string(getpid()));
    std::string saved;
    // Tells a variable that was unset from one that was set but empty, so the destructor can
    // restore either state exactly.
    bool had = false;
    TemporaryCache() {
        // The value is copied into a string because the pointer from getenv may no longer hold
        // after the setenv below.
        if (const char* v = std::getenv("XDG_CACHE_HOME")) {
            had = true;
            saved = v;
        }
        fs::create_directories(folder);
        setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    }
    ~TemporaryCache() {
        if (had) setenv("XDG_CACHE_HOME", saved.c_str(), 1);
        else unsetenv("XDG_CACHE_HOME");
        // The error_code form of remove_all is used since a destructor must not throw when the
        // folder can't be deleted.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

// The defaults describe an unreadable picture: no size, no bytes per pixel, and alpha set, so that
// each check on a failed load fails too.
struct Picture {
    int w = 0, h = 0, bytesPerPixel = 0;
    bool alpha = true;
};

Picture readPicture(const std::string& path) {
    Picture p;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return p;
    // Everything needed is copied out before the surface is freed. A non-zero alpha mask means
    // that the pixels carry transparency.
    p = {s->w, s->h, s->format->BytesPerPixel, s->format->Amask != 0};
    SDL_FreeSurface(s);
    return p;
}
}  // namespace

TEST(Community, ShareWritesTheWindowAsAnRgbPictureAndReplacesIt) {
    // Declared before the scene, so the scene is destroyed first and the cache folder outlives
    // whatever uses it.
    TemporaryCache cache;
    AdsScene s;
    auto* render = s.engine.addSystem(std::make_unique<RenderSystem>());
    s.frame();
    CommunityController* community = ServiceController::instance->Communnity();
    // Stops the test here, because the lines below go through the pointer.
    ASSERT_NE(community, nullptr);
    std::vector<std::string> told;
    community->onShared = [&told](const std::string& path) { told.push_back(path); };
    community->ShareGame();
    EXPECT_TRUE(told.empty()) << "the picture is taken at the end of the frame";
    s.frame();
    const std::string expected = (cache.folder / "zintaro" / "shared img.png").string();
    // Checks the path and the number of calls at once: a second report of the same share would
    // make the lists differ.
    ASSERT_EQ(told, std::vector<std::string>{expected});
    Picture first = readPicture(expected);
    EXPECT_EQ(first.w, static_cast<int>(render->screenSize().x));
    EXPECT_EQ(first.h, static_cast<int>(render->screenSize().y));
    // Three bytes per pixel and no alpha mask: the window is saved as plain RGB.
    EXPECT_EQ(first.bytesPerPixel, 3);
    EXPECT_FALSE(first.alpha);
    EXPECT_EQ(Device::of(s.engine).sharedFiles(), std::vector<std::string>{expected});

    // A new size makes the replacement visible. If the first picture were still in place, the
    // second read would not give 300 by 420.
    render->resize(300, 420);
    community->ShareGame();
    s.frame();
    Picture second = readPicture(expected);
    EXPECT_EQ(second.w, 300);
    EXPECT_EQ(second.h, 420);
    EXPECT_EQ(community->shareCount(), 2);
    // After a share only the finished picture may remain, with no .partial file beside it.
    EXPECT_FALSE(fs::exists(expected + ".partial"));
}

TEST(Community, PagesOpenFromTheirSettingsAndBadOnesAreRefused) {
    AdsScene s;
    s.frame();
    CommunityController* community = ServiceController::instance->Communnity();
    community->urlFacebook = "https://127.0.0.1/page";
    // Not a web address, so the device must refuse it; only the https page may show up among the
    // opened addresses.
    community->urlInstagram = "javascript:alert(1)";
    community->url = "";
    // Must exist before the openers run, since the refusals are checked through the captured log.
    LogCapture log;
    community->OpenFacebookOrvik();
    community->OpenInstagramOrvik();
    community->RateGame();
    EXPECT_EQ(Device::of(s.engine).openedAddresses(), std::vector<std::string>{"https://127.0.0.1/page"});
    EXPECT_TRUE(log.contains("no address the device opens for the Instagram page"));
    EXPECT_TRUE(log.contains("no address the device opens for the store page"));
}

TEST(Analytics, EventsAreJsonLinesInACappedFile) {
    const fs::path folder = fs::temp_directory_path() / ("zintaro-analytics-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string file = (folder / "analytics.jsonl").string();
    AnalyticsLog::setFile(file, 600);
    // Each line takes at least 42 bytes, so 40 events need 1680 or more, beyond the two files of
    // 600. Older lines are therefore dropped, while eventCount still counts all 40.
    for (int i = 0; i < 40; ++i) AnalyticsLog::logEvent("level_start", {{"level", i}});
    EXPECT_EQ(AnalyticsLog::eventCount(), 40u);
    EXPECT_LE(fs::file_size(file), 600u);
    // file_size throws when the file is missing, so this also proves that older lines were moved
    // to the .1 file.
    EXPECT_LE(fs::file_size(file + ".1"), 600u);
    std::ifstream in(file);
    std::string line, last;
    // Reads only the current file. Each line has to parse by itself, which shows that changing
    // files never cuts an event in two.
    while (std::getline(in, line)) {
        auto node = Json::parse(line);
        ASSERT_TRUE(node) << line;
        EXPECT_EQ((*node)["event"], "level_start");
        EXPECT_TRUE((*node)["time"].is_number_integer());
        last = line;
    }
    // The newest event has to survive the change of files.
    EXPECT_EQ((*Json::parse(last))["level"], 39);
    AnalyticsLog::setFile("");
    fs::remove_all(folder);
}

TEST(Analytics, TheGameReportsOpensLevelsAndAds) {
    const fs::path folder = fs::temp_directory_path() / ("zintaro-analytics2-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string file = (folder / "analytics.jsonl").string();
    AnalyticsLog::setFile(file);
    {
        // The inner block destroys the scene before the file is read, so events written during
        // shutdown are in it as well.
        AdsScene s;
        s.run(2);
        BridgeController::instance->ShowRewardedAd({}, {});
        // Closed without being watched to the end; the ad counts as shown all the same.
        TestAd::instance->close();
    }
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_NE(all.str().find("\"event\":\"app_open\""), std::string::npos);
    EXPECT_NE(all.str().find("{\"event\":\"ad_shown\""), std::string::npos);
    // Compares raw text, so the order of the fields matters here too: kind stands directly before
    // network.
    EXPECT_NE(all.str().find("\"kind\":\"rewarded\",\"network\":\"FAN\""), std::string::npos);
    AnalyticsLog::setFile("");
    fs::remove_all(folder);
}

TEST(AdsDebugKey, AWipesTheStoreAndWritesTheDefaultsOnlyWithDebug) {
    for (bool debug : {false, true}) {
        // Comes before the engine, so that the engine starts on the isolated settings.
        IsolatedSettings settings;
        EngineConfig config;
        config.debug = debug;
        Engine engine(config);
        auto* input = engine.addSystem(std::make_unique<InputSystem>());
        GameObject* g = GameObject::create("Persistent", engine.scenes().persistentScene());
        g->addComponent<SaveGame>();
        g->addComponent<BridgeController>();
        engine.runFrames(1);
        // Two markers: a changed value for a key the defaults also write, and a key they don't. A
        // wipe resets the first and removes the second.
        StoreSystem::current().setInt("Gold", 123456);
        StoreSystem::current().setString("TimeShowAdDefault", "3");
        input->injectKey('a');
        engine.runFrames(2);
        // Comparing with !debug covers both passes in one line: without debug the key must do
        // nothing and the markers stay.
        EXPECT_EQ(StoreSystem::current().hasKey("TimeShowAdDefault"), !debug);
        EXPECT_EQ(StoreSystem::current().getInt("Gold").value_or(0) == 123456, !debug);
        EXPECT_TRUE(StoreSystem::current().hasKey("Gold")) << "the defaults are written again";
    }
}

TEST(AdsCommands, DumpAdsPrintsOneLineWithTheWaterfallsAndSettings) {
    AdsScene s;
    // Each text is a waterfall with its networks separated by dashes, so VUNGLE-FAN becomes a list
    // of two in that order. The times 11, 12 and 13 differ, so a value put under the wrong setting
    // would show.
    s.ads->SetAdsData("IRON", "VUNGLE-FAN", "UNITY", 2, 11, 12, 13, 0);
    s.run(6);
    std::stringstream out;
    ScriptDriver driver({"dump ads"}, out);
    registerAdsCommands(driver, s.engine);
    // A dump needs no frames: the first tick prints it and finishes the script.
    EXPECT_EQ(driver.tick(), ScriptDriver::Status::Finished);
    std::string line;
    std::getline(out, line);
    auto node = Json::parse(line);
    ASSERT_TRUE(node) << line;
    EXPECT_EQ((*node)["dump"], "ads");
    EXPECT_EQ((*node)["banner"], JsonNode({"IRON"}));
    EXPECT_EQ((*node)["intersitial"], JsonNode({"VUNGLE", "FAN"}));
    EXPECT_EQ((*node)["rewarded"], JsonNode({"UNITY"}));
    EXPECT_EQ((*node)["settings"]["RemoteAds"], 2);
    EXPECT_EQ((*node)["settings"]["TimeShowAdReplay"], 13.0);
    EXPECT_EQ((*node)["bannerShowing"], true);
    // The waterfall uses the short key IRON, but the showing banner reports the network's own
    // name.
    EXPECT_EQ((*node)["bannerNetwork"], "ironSource");
    EXPECT_TRUE((*node)["lastTimeShowAds"].is_number());
    EXPECT_TRUE((*node)["timeShowAdsFinal"].is_number());
    EXPECT_EQ((*node)["promotion"]["EnableIconOnMenu"], 0);
    EXPECT_EQ((*node)["promotion"].size(), 15u);
}

TEST(AdsCommands, UntilConfigWaitsForTheFetchAndTimesOutWithExitOne) {
    for (bool stall : {false, true}) {
        TestHttpServer srv;
        // In the stalled pass no configuration arrives. In the other, mobile_ads is a string that
        // itself contains JSON, so the banner list has to be parsed in a second step.
        if (stall) srv.stall("/config");
        else srv.text("/config", Json::dump(OrderedJsonNode{{"mobile_ads", "{\"banner\":\"IRON\"}"}}));
        srv.start();
        AdsScene s;
        // The address is asked for once the server has started, and both overrides are in place
        // before the first frame runs.
        GameSettings::setOverride("remoteConfigUrl", srv.url("/config"));
        // Longer than the 0.5 s given to until-config, so in the stalled pass the command's own
        // limit ends the wait, not the fetch timeout.
        GameSettings::setOverride("configTimeoutSeconds", "2");
        std::stringstream out;
        ScriptDriver driver({"until-config 0.5", "dump ads"}, out);
        registerAdsCommands(driver, s.engine);
        ScriptDriver::Status status = ScriptDriver::Status::Running;
        // Frames run only while the script is waiting, and the bound keeps a wait that never ends
        // from hanging the test.
        for (int i = 0; i < 100000 && status == ScriptDriver::Status::Running; ++i) {
            status = driver.tick();
            if (status == ScriptDriver::Status::Running) s.frame();
        }
        if (stall) {
            EXPECT_EQ(status, ScriptDriver::Status::Failed);
            EXPECT_EQ(driver.exitCode(), 1);
        } else {
            EXPECT_EQ(status, ScriptDriver::Status::Finished) << driver.error();
            EXPECT_NE(out.str().find("\"banner\":[\"IRON\"]"), std::string::npos) << out.str();
        }
    }
}

TEST(Community, TheBridgesPageOpenersGoThroughTheCommunityController) {
    AdsScene s;
    s.frame();
    CommunityController* community = ServiceController::instance->Communnity();
    // Set on the controller, not in the settings. If the bridge read the settings itself, the
    // recorded addresses would be different ones.
    community->urlFacebook = "https://127.0.0.1/fb";
    community->urlInstagram = "https://127.0.0.1/ig";
    int rewarded = 0;
    BridgeController::instance->ShowFacebook([&rewarded] { ++rewarded; });
    BridgeController::instance->ShowInstagram();
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(Device::of(s.engine).openedAddresses(), (std::vector<std::string>{"https://127.0.0.1/fb", "https://127.0.0.1/ig"}));
}

TEST(GameSettingsLayers, OverridesThenThePlayersFileThenTheGamesFile) {
    IsolatedSettings isolated;
    fs::create_directories(isolated.folder / "zintaro");
    {
        // The stream lives in its own block, so the file is flushed and closed before the first
        // setting is read.
        std::ofstream out(isolated.folder / "zintaro" / "services.json");
        out << R"({"urlFacebook":"https://127.0.0.1/mine","ads.FAN.fillRate":0.25,"ads.FAN.loadDelay":-3,"ads.FAN.failLoads":true})";
    }
    EXPECT_EQ(GameSettings::text("urlFacebook"), "https://127.0.0.1/mine");
    EXPECT_TRUE(GameSettings::text("urlInstagram").starts_with("https://")) << "from data/settings.json";
    // Settings of one network share the prefix "ads.FAN.". A bad value is replaced by itself:
    // loadDelay -3 becomes 1.0, while fillRate 0.25 beside it is kept.
    SimulatedAdSettings fan = SimulatedAdSettings::fromSettings("FAN");
    EXPECT_DOUBLE_EQ(fan.fillRate, 0.25);
    EXPECT_DOUBLE_EQ(fan.loadDelay, 1.0) << "out of range: the default";
    EXPECT_TRUE(fan.failLoads);
    GameSettings::setOverride("urlFacebook", "https://127.0.0.1/run");
    EXPECT_EQ(GameSettings::text("urlFacebook"), "https://127.0.0.1/run");
    // nullopt takes the override away, which uncovers the player's file again, not the game's.
    GameSettings::setOverride("urlFacebook", std::nullopt);
    EXPECT_EQ(GameSettings::text("urlFacebook"), "https://127.0.0.1/mine");
}
