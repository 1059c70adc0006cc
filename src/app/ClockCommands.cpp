#include "app/ClockCommands.h"

#include <cmath>

#include "app/ScriptDriver.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"

namespace {
using Step = ScriptDriver::Step;
constexpr double maxHours = 24.0 * 365 * 100;
}  // namespace

void registerClockCommands(ScriptDriver& driver, Engine& engine) {
    driver.addCommand("clock set", 1, 1, [&engine](const ScriptDriver::Line& l) {
        auto moment = Clock::parseLocalIso(l.args[0]);
        if (!moment) return Step::fail("needs a local time such as 2026-12-24T09:00:00, got '" + l.args[0] + "'");
        Clock& clock = Device::of(engine).clock();
        clock.setSource({});  // a clock made unreadable reads again once it is set
        if (!clock.set(*moment)) return Step::fail("the system clock cannot be read");
        return Step::next();
    });
    driver.addCommand("clock advance", 1, 1, [&engine](const ScriptDriver::Line& l) {
        auto hours = ScriptDriver::number(l.args[0]);
        if (!hours || std::abs(*hours) > maxHours) return Step::fail("needs a number of hours, got '" + l.args[0] + "'");
        Device::of(engine).clock().advance(*hours);
        return Step::next();
    });
    driver.addCommand("clock unreadable", 0, 0, [&engine](const ScriptDriver::Line&) {
        Device::of(engine).clock().setSource([]() -> std::optional<std::time_t> { return std::nullopt; });
        return Step::next();
    });
    driver.addCommand("clock system", 0, 0, [&engine](const ScriptDriver::Line&) {
        Device::of(engine).clock().reset();
        return Step::next();
    });
}
