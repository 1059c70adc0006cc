#include "app/BoardCommands.h"

#include "app/ScriptDriver.h"
#include "board/GameplayController.h"
#include "pieces/Block.h"

void registerBoardCommands(ScriptDriver& driver) {
    driver.addCommand("clear-chapter", 0, 0, [](const ScriptDriver::Line&) {
        GameplayController* board = GameplayController::instance;
        if (!board) return ScriptDriver::Step::fail("no board to clear");
        for (Block* b : board->liveBricks())
            if (b->value > 0) b->setNumber(0, b->value);
        return ScriptDriver::Step::next();
    });
}
