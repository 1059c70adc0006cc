/*
 * Runs the built game as a child process and judges it from outside, by its exit code, the JSON
 * lines it prints and the files it leaves. play() hands over a script and collects the output,
 * lastDump() picks one dump out of it, and pathLabelled() and node() search that dump. A path read
 * from one run can be clicked in the next, so the first test starts the game twice on the same
 * save file.
 */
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
// Runs the game binary headless with a script; returns its exit code and standard output.
std::pair<int, std::string> play(const std::string& args, const std::string& script, const std::string& env = "") {
    // The process id keeps test processes running side by side apart. Calls within one process
    // reuse the name, so they must follow one another.
    const fs::path scriptFile = fs::temp_directory_path() / ("zintaro-menu-script-" + std::to_string(::getpid()) + ".txt");
    // The unnamed stream closes at the end of this statement, so the script is on disk before the
    // game opens it.
    std::ofstream(scriptFile) << script;
    // env is joined straight to the binary's path, so a non-empty value must end with a space, as
    // in "XDG_CACHE_HOME=/tmp/x ".
    const std::string cmd = env + std::string(ZINTARO_BINARY) + " --headless " + args + " --script " + scriptFile.string() + " 2>/dev/null";
    std::pair<int, std::string> r{-1, ""};
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        while (std::fgets(buf.data(), buf.size(), p)) r.second += buf.data();
        // pclose returns a wait status, not the exit code: on Linux exit code 1 arrives as 256. An
        // exit code is never negative, so -1 stands apart as "did not start or did not exit
        // normally".
        const int status = pclose(p);
        r.first = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::remove(scriptFile);
    return r;
}

/// The last JSON line of the output that starts with `prefix`.
JsonNode lastDump(const std::string& out, const std::string& prefix) {
    const auto at = out.rfind(prefix);
    if (at == std::string::npos) return nullptr;
    // Without a closing newline end is npos, and the oversized length makes substr take the rest
    // of the output.
    const auto end = out.find('\n', at);
    return Json::parse(out.substr(at, end - at)).value_or(nullptr);
}

// Labels such as "1" need not be unique on the screen, so the path must also contain `under`. An
// empty result means that no such button was listed.
std::string pathLabelled(const JsonNode& dump, const std::string& label, const std::string& under) {
    for (const JsonNode& b : dump["buttons"])
        if (b["label"] == label && b["path"].get<std::string>().find(under) != std::string::npos) return b["path"];
    return "";
}

/// The object at a path of names in a "dump scene" tree.
const JsonNode* node(const JsonNode& scene, const std::string& path) {
    const JsonNode* at = nullptr;
    const JsonNode* children = nullptr;
    // The walk starts at the active scene's root objects; if no scene matches, the loop below is
    // skipped and the result is null.
    for (const JsonNode& s : scene["scenes"])
        if (s["name"] == scene["active"]) children = &s["objects"];
    std::size_t from = 0;
    while (children && from <= path.size()) {
        // For "A/B" the first pass cuts at 1 and takes "A"; the second finds no slash, cuts at the
        // length 3 and takes "B". Then from is 4 and the loop ends.
        const std::size_t cut = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, cut - from);
        at = nullptr;
        for (const JsonNode& c : *children)
            if (c["name"] == name) at = &c;
        if (!at) return nullptr;
        children = at->contains("children") ? &(*at)["children"] : nullptr;
        from = cut + 1;
    }
    return at;
}
}  // namespace

TEST(MenuBinary, AFreshPlayerFindsLevelOneWinsItAndComesBackToLevelTwoOpen) {
    const fs::path dir = fs::temp_directory_path() / ("zintaro-menu-bin-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Both runs get these arguments, so the second continues from what the first saved.
    const std::string save = "--seed 2 --debug --save " + (dir / "save.db").string();

    auto [code, out] = play(save, "until-scene Menu 10\nframes 2\ndump buttons\n");
    ASSERT_EQ(code, 0) << out;
    const JsonNode menu = lastDump(out, "{\"dump\":\"buttons\"");
    ASSERT_FALSE(menu.is_null()) << out;
    EXPECT_EQ(menu["scene"], "Menu");
    const std::string level1 = pathLabelled(menu, "1", "/Grid/");
    ASSERT_FALSE(level1.empty()) << out;
    EXPECT_TRUE(pathLabelled(menu, "2", "/Grid/").empty()) << "level 2 is locked for a new player";

    // The board is dumped before the key press, so it records the level as it was opened.
    std::tie(code, out) = play(save, "until-scene Menu 10\nframes 2\nclick " + level1 +
                                         "\nuntil-scene Gameplay 10\nuntil-ready 60\ndump board\nkey w\nseconds 5\n"
                                         "click Canvas/WinPanel/Content/Home\nuntil-scene Menu 10\nseconds 1\n"
                                         "dump buttons\ndump scene\n");
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(lastDump(out, "{\"dump\":\"board\"")["level"], 0);
    const JsonNode back = lastDump(out, "{\"dump\":\"buttons\"");
    EXPECT_EQ(back["scene"], "Menu");
    EXPECT_FALSE(pathLabelled(back, "2", "/Grid/").empty()) << "level 2 is open after the win";
    const JsonNode scene = lastDump(out, "{\"dump\":\"scene\"");
    int earned = 0;
    // Children 3 to 5 are the earned stars, 0 to 2 the empty ones. Each active flag adds 0 or 1.
    for (int s = 3; s < 6; ++s) {
        const JsonNode* star = node(scene, level1 + "/Stars");
        ASSERT_NE(star, nullptr);
        earned += (*star)["children"][s]["active"].get<bool>();
    }
    EXPECT_GT(earned, 0) << "level 1 shows the stars it was won with";
    fs::remove_all(dir);
}

TEST(MenuBinary, TheSettingsShareButtonSharesAScreenshot) {
    const fs::path cache = fs::temp_directory_path() / ("zintaro-menu-share-" + std::to_string(::getpid()));
    fs::create_directories(cache);
    // The cache directory is redirected so that the picture lands in a folder this test made and
    // can remove.
    const auto [code, out] = play("--fresh --seed 2",
                                  "until-scene Menu 10\nframes 2\nclick Canvas/MenuPanel/TopBar/SettingsButton\nframes 40\n"
                                  "click Canvas/SettingsPanel/Content/ShareButton\nframes 3\n",
                                  "XDG_CACHE_HOME=" + cache.string() + " ");
    ASSERT_EQ(code, 0) << out;
    EXPECT_TRUE(fs::exists(cache / "zintaro" / "shared img.png"));
    fs::remove_all(cache);
}
