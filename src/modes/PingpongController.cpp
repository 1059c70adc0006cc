/*
 * Copies the end of the board's round, won or lost, into its own isGameOver flag.
 */
#include "modes/PingpongController.h"

#include "modes/GameplayControllerBonus.h"
#include "platform/core/SingleInstance.h"

void PingpongController::awake() {
    if (!claimInstance(instance, this)) return;
    isGameOver = false;
}

void PingpongController::onDestroy() {
    if (instance == this) instance = nullptr;
}

void PingpongController::start() {
    auto* board = GameplayControllerBonus::instance;
    if (!board) return;
    // The board keeps the callback, so a weak handle makes it do nothing once this object is gone.
    Weak<PingpongController> self(this);
    board->roundOver.add([self](bool) {
        if (PingpongController* pc = self.get()) pc->isGameOver = true;
    });
}
