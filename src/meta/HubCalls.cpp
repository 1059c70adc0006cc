#include "meta/HubCalls.h"

#include "foundation/DontDestroyOnload.h"
#include "foundation/SaveGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "presentation/UIController.h"

void HubCalls::buttonMusic() {
    if (auto* ui = UIController::instance) ui->buttonMusic();
}

void HubCalls::sound(int keySoundIndex) {
    if (auto* ui = UIController::instance) ui->onSound(keySoundIndex);
}

void HubCalls::notify(const std::string& text) {
    if (auto* ui = UIController::instance) ui->setNoticationText(text);
    else Log::info("notification: " + text);
}

void HubCalls::popupEarn(int gold, int gear, const std::string& itemID, int itemCount) {
    if (auto* ui = UIController::instance) ui->setPopupEarn(gold, gear, itemID, itemCount);
}

void HubCalls::playFurthestLevel() {
    if (auto* ui = UIController::instance) {
        ui->play();
        return;
    }
    if (DontDestroyOnload::instance)
        DontDestroyOnload::instance->level = SaveGame::instance ? SaveGame::instance->getKey("LevelCampaign", 0) : 0;
    Engine::current().scenes().loadSceneAsync("Gameplay");
}

void HubCalls::openPopup(GameObject* g) {
    if (!g) return;
    g->setActive(true);
    if (auto* ui = UIController::instance) ui->popupScale(g);
}
