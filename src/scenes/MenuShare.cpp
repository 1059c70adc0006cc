/*
 * Adds the share button to the settings panel; a press plays the click sound, then asks the
 * community service to share, skipping whichever controller is absent.
 */
#include "scenes/MenuShare.h"

#include "art/ArtPaths.h"
#include "platform/core/GameObject.h"
#include "presentation/UIController.h"
#include "scenes/MenuParts.h"
#include "services/CommunityController.h"
#include "services/ServiceController.h"

void buildShareEntry(GameObject* settingsContent) {
    // Spans y -175 to -55, leaving 15 free at each end of the reserved band.
    MenuParts::iconButton("ShareButton", settingsContent, "Share", ArtPaths::menu("Camera"), {0, -115}, {420, 120}, "Green",
                          [](GameObject*) {
                              if (UIController::instance) UIController::instance->buttonMusic();
                              if (ServiceController* hub = ServiceController::instance)
                                  if (CommunityController* community = hub->Communnity()) community->ShareGame();
                          });
}
