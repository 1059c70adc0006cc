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
// The game binary on a fresh save with a script; its own config folder says the device is online.
std::string runGame(const std::string& script) {
    const fs::path dir = fs::temp_directory_path() / ("zintaro-ads-bin-" + std::to_string(::getpid()));
    fs::create_directories(dir / "zintaro");
    std::ofstream(dir / "zintaro" / "services.json") << R"({"assumeOnline": true})";
    const fs::path scriptFile = dir / "script.txt";
    std::ofstream(scriptFile) << script;
    const std::string cmd = "XDG_CONFIG_HOME=" + dir.string() + " XDG_CACHE_HOME=" + dir.string() + " " +
                            std::string(ZINTARO_BINARY) + " --headless --fresh --debug --seed 1 --script " +
                            scriptFile.string() + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
        pclose(p);
    }
    fs::remove_all(dir);
    return out;
}

std::vector<JsonNode> dumps(const std::string& out) {
    std::vector<JsonNode> found;
    std::size_t at = 0;
    while ((at = out.find("{\"dump\":\"ads\"", at)) != std::string::npos) {
        const std::size_t end = out.find('\n', at);
        if (auto node = Json::parse(out.substr(at, end - at))) found.push_back(*node);
        at = end;
    }
    return found;
}
}  // namespace

// The end screen's Next asks for an interstitial; the first request of a run shows one at once
// when "OpenAdsOnAwake" is 1. Before the tutorial is done, neither it nor the banner appears.
TEST(AdsInTheGame, EndScreenInterstitialAndBannerOnlyAfterTheTutorial) {
    for (bool tutorialDone : {false, true}) {
        std::string script = "store set-int OpenAdsOnAwake 1\n";
        if (tutorialDone) script += "store set-int IsDoneTurtorial 1\n";
        script +=
            "level 0\nuntil-ready\nseconds 1.5\ndrag 0 -3 0.9 0 0.2\nuntil-ready 60\nkey w\nseconds 6\n"
            "dump ads\nclick Canvas/WinPanel/Content/Next\nframes 3\ndump ads\n";
        const auto d = dumps(runGame(script));
        ASSERT_EQ(d.size(), 2u) << tutorialDone;
        EXPECT_EQ(d[0]["bannerShowing"], tutorialDone);
        EXPECT_EQ(d[0]["bannerNetwork"], tutorialDone ? "AdMob" : "");
        EXPECT_EQ(d[0]["adShowing"], "");
        EXPECT_EQ(d[1]["adShowing"], tutorialDone ? "Audience Network interstitial" : "");
    }
}
