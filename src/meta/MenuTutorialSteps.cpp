#include "meta/MenuTutorialSteps.h"

#include "meta/Turtorial.h"
#include "platform/core/GameObject.h"
#include "presentation/UIController.h"

void MenuTutorialSteps::update() {
    Turtorial* tutorial = Turtorial::instance;
    UIController* ui = UIController::instance;
    if (!tutorial || !ui || !ui->gunsPanel) return;
    const auto flags = Turtorial::flags();
    const bool open = ui->gunsPanel->activeInHierarchy();
    if (open && Turtorial::isDone(flags, stepOpenGuns - 1) && !Turtorial::isDone(flags, stepOpenGuns))
        tutorial->setTutorial(stepOpenGuns);
    else if (!open && Turtorial::isDone(flags, stepCloseGuns - 1) && !Turtorial::isDone(flags, stepCloseGuns))
        tutorial->setTutorial(stepCloseGuns);
}
