/*
 * Translates between mode names and scene names and starts scene loads, choosing between the HUD's
 * loading panel and a direct load.
 */
#include "modes/ModeSwitch.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Text.h"
#include "presentation/UIController.h"

std::optional<std::string> ModeSwitch::sceneOf(const std::string& mode) {
    if (mode == "bonus") return std::string(bonusScene);
    if (mode == "pingpong") return std::string(pingpongScene);
    return std::nullopt;
}

std::string ModeSwitch::modeOf(const std::string& scene) {
    if (scene == bonusScene) return "bonus";
    if (scene == pingpongScene) return "pingpong";
    return "";
}

void ModeSwitch::enter(const std::string& scene) {
    // Set before the early return, so the clock runs again even when the press is otherwise
    // ignored.
    Time::timeScale = 1;
    UIController* ui = UIController::instance;
    // A second press while the loading panel is up (a double click) must not start a second load.
    if (ui && ui->loadingScenePanel && ui->loadingScenePanel->activeSelf()) return;
    // The load runs as a routine on the HUD object, so an inactive HUD leads to the direct load
    // below. The percent text may be null.
    if (ui && ui->loadingScenePanel && ui->gameObject()->activeInHierarchy()) {
        GameObject* progress = ui->loadingScenePanel->child(1);
        Text* percent = progress && progress->child(0) ? progress->child(0)->getComponent<Text>() : nullptr;
        ui->startRoutine(ui->loadScene(scene, ui->loadingScenePanel, percent));
        return;
    }
    Engine::current().scenes().loadSceneAsync(scene);
}
