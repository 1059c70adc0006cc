/*
 * Turns music 1 off before turning music 0 on, if a SoundController exists.
 */
#include "scenes/MenuMusic.h"

#include "presentation/SoundController.h"

void MenuMusic::start() {
    if (!SoundController::instance) return;
    SoundController::instance->turnOffMusic(1);
    SoundController::instance->turnOnMusic(0);
}
