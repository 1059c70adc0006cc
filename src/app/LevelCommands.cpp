/*
 * Gives scripts control of levels: level starts one and waits for its board, until-ready waits
 * until the board can be played or has ended, and dump board prints its state. The waits are
 * polled by the driver, each with its own deadline.
 */
#include "app/LevelCommands.h"

#include <ostream>

#include "app/LevelFlow.h"
#include "app/ScriptDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace {
using Step = ScriptDriver::Step;

// A missing argument gives the fallback, while one that is negative or not a number gives nothing,
// so the caller can tell the two apart.
std::optional<double> limitArg(const ScriptDriver::Line& l, std::size_t at, double fallback) {
    if (l.args.size() <= at) return fallback;
    auto s = ScriptDriver::number(l.args[at]);
    if (!s || *s < 0) return std::nullopt;
    return *s;
}
}  // namespace

void registerLevelCommands(ScriptDriver& driver, Engine& engine) {
    driver.addCommand("level", 1, 1, [&engine](const ScriptDriver::Line& l) {
        auto n = ScriptDriver::integer(l.args[0]);
        if (!n || *n < 0 || *n > INT32_MAX) return Step::fail("needs a level index (0 or more), got '" + l.args[0] + "'");
        auto level = static_cast<int>(*n);
        std::string problem;
        int code = 1;
        if (!LevelFlow::checkLevel(level, problem, code)) return Step::fail(problem, code);
        // Shared between polls, so the level is started once and later polls only watch for its
        // board.
        auto started = std::make_shared<bool>(false);
        // Real time, so a start that hangs is caught even if game time stands still.
        double deadline = Time::realtimeSinceStartup + 30;
        return Step::wait(
            [&engine, level, started] {
                // The carrier reads "LevelCampaign" in its start, in the first frame: set the level after it.
                if (!*started && Time::frameCount >= 1) *started = LevelFlow::startLevel(engine, level);
                return *started && engine.scenes().activeScene()->name() == "Gameplay" && LevelFlow::state() != LevelFlow::State::NoBoard;
            },
            [deadline] { return Time::realtimeSinceStartup > deadline; }, "level did not start within 30 s");
    });
    driver.addCommand("until-ready", 0, 1, [](const ScriptDriver::Line& l) {
        auto limit = limitArg(l, 0, 120);
        if (!limit) return Step::fail("needs a maximum of seconds, got '" + l.args[0] + "'");
        // Game time, unlike the level command's limit, so the result does not depend on how fast
        // the machine runs a headless game.
        double deadline = Time::time + *limit;
        std::string shown = l.args.empty() ? "120" : l.args[0];
        // A failed board ends the wait too, as it would otherwise run until the limit.
        return Step::wait([] { return LevelFlow::readyOrEnded(LevelFlow::state()) || LevelFlow::state() == LevelFlow::State::Failed; },
                          [deadline] { return Time::time > deadline; },
                          "the board was not ready within " + shown + " s of game time");
    });
    driver.addCommand("dump board", 0, 0, [&driver](const ScriptDriver::Line&) {
        driver.out() << Json::dump(LevelFlow::boardDump()) << std::endl;
        return Step::next();
    });
}
