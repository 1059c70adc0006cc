/*
 * Keeps one carrier object alive across scene changes. awake claims `instance`, start then reads
 * the stored level, and onDestroy gives the pointer up. gunSaveInPlay goes through the same
 * pointer to lay a gun override over the stored state.
 */
#include "foundation/DontDestroyOnload.h"

#include "foundation/GunData.h"
#include "foundation/ScreenSettings.h"
#include "foundation/StaticVar.h"
#include "platform/store/StoreSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Text.h"

void DontDestroyOnload::setLog(const std::string& s) {
    GameObject* target = nullptr;
    for (Scene* scene : Engine::current().scenes().loadedScenes()) {
        for (GameObject* root : scene->roots())
            if ((target = root->findDeep("LogText"))) break;
        if (target) break;
    }
    if (!target) return;
    if (Text* text = target->getComponent<Text>()) text->text += "\n" + s;
}

void DontDestroyOnload::awake() {
    if (!instance) {
        instance = this;
    } else if (instance != this) {
        GameObject::destroy(gameObject());
    }
    Engine::current().scenes().dontDestroyOnLoad(gameObject());
    ScreenSettings::setNeverSleep();
}

void DontDestroyOnload::start() {
    // A second carrier, already marked for destruction in awake, has no level to load.
    if (instance != this) return;
    level = StoreSystem::current().getInt("LevelCampaign").value_or(0);
}

void DontDestroyOnload::onDestroy() {
    // A second carrier going away must not clear the pointer to the live one.
    if (instance == this) instance = nullptr;
}

JsonNode DontDestroyOnload::gunSaveInPlay() {
    JsonNode save = StaticVar::getGunSave();
    const int gun = instance ? instance->gunOverride : -1;
    // Values outside IDGun leave the save as it is, including the -1 of no override.
    if (gun < 0 || gun >= static_cast<int>(IDGun::GUN_BUFF) + 1) return save;
    return GunData::withGunChosen(std::move(save), static_cast<IDGun>(gun));
}
