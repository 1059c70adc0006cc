#include "app/BallCommands.h"

#include "app/ScriptDriver.h"
#include "board/GameplayController.h"

namespace {
using Step = ScriptDriver::Step;
constexpr long long maxBalls = 2000;
}  // namespace

void registerBallCommands(ScriptDriver& driver) {
    driver.addCommand("add-balls", 1, 1, [](const ScriptDriver::Line& l) {
        auto n = ScriptDriver::integer(l.args[0]);
        if (!n || *n < 1 || *n > maxBalls) return Step::fail("needs a count of balls from 1 to 2000, got '" + l.args[0] + "'");
        GameplayController* gc = GameplayController::instance;
        if (!gc) return Step::fail("no play board on screen");
        for (long long i = 0; i < *n; ++i)
            if (!gc->createBullet(0)) return Step::fail("the board could not make a ball", 1);
        return Step::next();
    });
}
