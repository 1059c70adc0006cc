/*
 * Each frame derives the wanted visibility from the board and gun singletons and switches the
 * button only when it differs; if either singleton is missing, the button is hidden.
 */
#include "scenes/SpeedUpVisibility.h"

#include "board/GameplayController.h"
#include "pieces/Joysticks.h"
#include "platform/core/GameObject.h"

void SpeedUpVisibility::update() {
    GameObject* b = button.get();
    if (!b) return;
    const GameplayController* board = GameplayController::instance;
    const Joysticks* gun = Joysticks::instance;
    const bool useful =
        board && gun && gun->isShooting && !board->isGameOver && !board->isIncreaseSpeed && !board->isX2Speed;
    if (b->activeSelf() != useful) b->setActive(useful);
}
