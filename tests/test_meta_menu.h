/*
 * Boots an engine inside the test process and brings it to the Menu scene under a clock the test
 * controls. The constructor installs the clock source before any scene is built, then sets up the
 * persistent objects and, unless told otherwise, loads Menu. Passing false lets a test prepare the
 * save first and call menu() itself.
 */
#pragma once
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "foundation/SaveGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/Button.h"
#include "scenes/LoadingScene.h"
#include "scenes/Scenes.h"
#include "services/AdsController.h"

/// The menu of a fresh save with the device clock held at `when` (local time) until moved.
struct MetaMenu {
    Engine engine;
    // Shared with the clock's source function, so later writes are seen at once. An empty optional
    // stands for a clock that cannot be read.
    std::shared_ptr<std::optional<std::time_t>> now = std::make_shared<std::optional<std::time_t>>();

    explicit MetaMenu(const std::string& when = "2026-12-24T09:00:00", bool openMenu = true) {
        *now = Clock::parseLocalIso(when);
        Device::of(engine).clock().setSource([now = now] { return *now; });
        engine.addSystem(std::make_unique<Physics2D>());
        registerScenes(engine.scenes());
        LoadingScene::buildPersistent(engine.scenes().persistentScene());
        engine.runFrames(1);
        // Videos come straight from the test ad, as in the board tests, not through the networks.
        if (AdsController::instance) GameObject::destroy(AdsController::instance->gameObject());
        engine.runFrames(1);
        if (openMenu) menu();
    }
    // The time scale is static and would otherwise leak into the next test.
    ~MetaMenu() { Time::timeScale = 1; }

    void menu() {
        engine.scenes().loadImmediately("Menu");
        engine.runFrames(2);
    }
    void advanceHours(double h) {
        // An unreadable clock stays unreadable. Fractions of an hour work: 0.5 adds 1800 seconds.
        if (*now) *now = **now + static_cast<std::time_t>(h * 3600);
    }
    SaveGame& save() { return *SaveGame::instance; }
    std::string str(const std::string& key) { return save().getKey(key).value_or("<none>"); }
    GameObject* find(const std::string& path) { return engine.scenes().find(path); }
    bool click(GameObject* g) {
        auto* b = g ? g->getComponent<Button>() : nullptr;
        return b && b->press();
    }
    bool click(const std::string& path) { return click(find(path)); }
};
