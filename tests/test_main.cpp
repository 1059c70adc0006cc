// The suite's entry point. Tests share one process when run directly or shuffled, so each one must
// leave the engine's global state as it found it; a listener checks that after every test and
// fails the run, naming the test, when one does not.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/io/Resources.h"

namespace {
class GlobalStateGuard : public testing::EmptyTestEventListener {
public:
    bool anyLeak = false;

    void OnTestStart(const testing::TestInfo&) override { root = Resources::root(); }

    void OnTestEnd(const testing::TestInfo& test) override {
        std::vector<std::string> leaks;
        if (Engine::exists()) leaks.push_back("an engine is still running");
        if (Time::timeScale != 1) {
            leaks.push_back("time scale left at " + std::to_string(Time::timeScale));
            Time::timeScale = 1;
        }
        if (Resources::root() != root) {
            leaks.push_back("resource root left at " + Resources::root());
            Resources::setRoot(root);
        }
        // Restored above so the tests after this one still see the state they expect.
        for (const std::string& leak : leaks)
            std::fprintf(stderr, "[  LEAKED  ] %s.%s: %s\n", test.test_suite_name(), test.name(), leak.c_str());
        anyLeak = anyLeak || !leaks.empty();
    }

private:
    std::string root;
};
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    auto* guard = new GlobalStateGuard;  // the listener list owns it
    testing::UnitTest::GetInstance()->listeners().Append(guard);
    const int failed = RUN_ALL_TESTS();
    if (guard->anyLeak) std::fprintf(stderr, "Some tests left global state changed (see LEAKED lines)\n");
    return failed != 0 || guard->anyLeak ? 1 : 0;
}
