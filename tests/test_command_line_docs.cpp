/*
 * Collects the long options named in the --help text and in the README's command line section as
 * two sets, then checks each against the other. The README is read from disk at run time, so a
 * missing one shows up as missing options.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/CommandLine.h"

namespace {
// A flag counts only at the start of the text or after white space; group 2 leaves that space out.
std::set<std::string> flagsIn(const std::string& text) {
    std::set<std::string> flags;
    const std::regex flag(R"((^|\s)(--[a-z][a-z0-9-]*))");
    for (std::sregex_iterator it(text.begin(), text.end(), flag), end; it != end; ++it) flags.insert((*it)[2]);
    return flags;
}

std::string readmeCommandLine() {
    std::ifstream in(std::string(ZINTARO_TEST_DIR) + "/../README.md");
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    const auto start = text.find("## Command line");
    // With no later subsection end is npos, and substr then runs to the end of the text.
    const auto end = text.find("\n### ", start);
    return start == std::string::npos ? std::string() : text.substr(start, end - start);
}
}  // namespace

// The manual page is made from --help, so the README's option list is what can drift.
TEST(CommandLineDocs, ReadmeListsExactlyTheOptionsOfHelp) {
    const std::set<std::string> help = flagsIn(CommandLine::usage());
    const std::set<std::string> readme = flagsIn(readmeCommandLine());
    ASSERT_FALSE(help.empty());
    for (const std::string& f : help) EXPECT_TRUE(readme.count(f)) << f << " is in --help but not in the README";
    for (const std::string& f : readme) EXPECT_TRUE(help.count(f)) << f << " is in the README but not in --help";
}
