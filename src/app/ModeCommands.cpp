#include "app/ModeCommands.h"

#include <ostream>

#include "app/ModeFlow.h"
#include "app/ScriptDriver.h"
#include "modes/ModeSwitch.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {
using Step = ScriptDriver::Step;

}  // namespace

void registerModeCommands(ScriptDriver& driver, Engine& engine) {
    driver.addCommand("mode", 1, 1, [&engine](const ScriptDriver::Line& l) {
        const auto scene = ModeSwitch::sceneOf(l.args[0]);
        if (!scene) return Step::fail("needs bonus or pingpong, got '" + l.args[0] + "'");
        auto entered = std::make_shared<bool>(false);
        const double deadline = Time::realtimeSinceStartup + 30;
        const std::string name = *scene;
        return Step::wait(
            [&engine, name, entered] {
                // The first frame builds the run-long objects; the mode is entered after it, as a press would.
                if (!*entered && Time::frameCount >= 1) {
                    ModeSwitch::enter(name);
                    *entered = true;
                }
                Scene* active = engine.scenes().activeScene();
                return *entered && active && active->name() == name && ModeFlow::state() != ModeFlow::State::NoBoard;
            },
            [deadline] { return Time::realtimeSinceStartup > deadline; }, "mode did not start within 30 s");
    });
    driver.addCommand("until-round-end", 0, 1, [](const ScriptDriver::Line& l) {
        double limit = 600;
        if (!l.args.empty()) {
            auto s = ScriptDriver::number(l.args[0]);
            if (!s || *s < 0) return Step::fail("needs a maximum of seconds, got '" + l.args[0] + "'");
            limit = *s;
        }
        const double deadline = Time::time + limit;
        return Step::wait(
            [] {
                const auto s = ModeFlow::state();
                return s == ModeFlow::State::Won || s == ModeFlow::State::Lost;
            },
            [deadline] { return Time::time > deadline; }, "the round did not end within the time given");
    });
    driver.addCommand("dump mode", 0, 0, [&engine, &driver](const ScriptDriver::Line&) {
        driver.out() << Json::dump(ModeFlow::dump(engine)) << std::endl;
        return Step::next();
    });
}
