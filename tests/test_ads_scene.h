#pragma once
// The run-long ad objects as the game builds them: save store, bridge, the test ad overlay and
// banner strip, and the service hub with the mediation layer and its six adapters, all on the
// persistent scene of a headless engine. The device counts as online unless a test says not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "foundation/SaveGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "scenes/ServiceObject.h"
#include "services/AdmobController.h"
#include "services/AdsController.h"
#include "services/ApplovinController.h"
#include "services/BridgeController.h"
#include "services/FanController.h"
#include "services/IronController.h"
#include "foundation/GameSettings.h"
#include "services/TestAd.h"
#include "services/TestBanner.h"
#include "services/UnityAdsController.h"
#include "services/VungleController.h"

/// Points the player's settings file at an empty folder for the test's lifetime, so a developer's
/// own ~/.config/zintaro/services.json never changes what a test sees.
struct IsolatedSettings {
    std::string saved;
    bool had = false;
    std::filesystem::path folder;
    IsolatedSettings() {
        if (const char* v = std::getenv("XDG_CONFIG_HOME")) {
            had = true;
            saved = v;
        }
        folder = std::filesystem::temp_directory_path() / ("zintaro-settings-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        GameSettings::clearOverrides();
    }
    ~IsolatedSettings() {
        if (had) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
        GameSettings::clearOverrides();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

struct AdsScene {
    IsolatedSettings settings;
    Engine engine;
    GameObject* persistent = nullptr;
    GameObject* hub = nullptr;
    AdsController* ads = nullptr;

    explicit AdsScene(bool tutorialDone = true) {
        Device::of(engine).setReachableOverride(true);
        Scene& scene = engine.scenes().persistentScene();
        persistent = GameObject::create("Persistent", scene);
        persistent->addComponent<SaveGame>();
        persistent->addComponent<BridgeController>();
        persistent->addComponent<TestAd>();
        persistent->addComponent<TestBanner>();
        hub = buildServiceObject(scene);
        ads = AdsController::instance;
        if (tutorialDone) SaveGame::instance->setKey(1, "IsDoneTurtorial");
    }
    ~AdsScene() { Time::timeScale = 1; }

    /// Runs frames for `s` seconds of game time (the SDKs load in about one second).
    void run(double s) { engine.runSeconds(s); }
    void frame(int n = 1) { engine.runFrames(n); }
    void online(bool on) { Device::of(engine).setReachableOverride(on); }

    /// Only `token`'s network in every waterfall, default mode, default gaps.
    void only(const std::string& token, int remoteAds = 1, int openOnAwake = 0) {
        ads->SetAdsData(token, token, token, remoteAds, 10, 10, 15, openOnAwake);
    }
    static bool adOnScreen() { return TestAd::instance && TestAd::instance->isShowing(); }
    static std::string adTitle() { return TestAd::instance ? TestAd::instance->title() : ""; }
};

/// Counts how often each callback of one ad request ran.
struct AdCounts {
    int rewarded = 0;
    int closed = 0;
    std::function<void()> onRewarded() {
        return [this] { ++rewarded; };
    }
    std::function<void()> onClosed() {
        return [this] { ++closed; };
    }
};
