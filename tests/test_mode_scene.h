#pragma once
// A headless side-mode scene ("Bonus" or "Pingpong") for mode tests: the run-long objects on the
// persistent scene, then the real mode scene, its start already run.
#include <memory>
#include <string>

#include "foundation/DontDestroyOnload.h"
#include "foundation/Mode.h"
#include "foundation/SaveGame.h"
#include "modes/BlockBonus.h"
#include "modes/GameplayControllerBonus.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/Button.h"
#include "presentation/UIController.h"
#include "scenes/BonusScene.h"
#include "scenes/PingpongScene.h"
#include "services/BridgeController.h"
#include "services/TestAd.h"

struct ModeScene {
    Engine engine;
    Physics2D* physics = engine.addSystem(std::make_unique<Physics2D>());
    GameObject* persistent = nullptr;
    GameplayControllerBonus* gc = nullptr;
    UIController* ui = nullptr;

    explicit ModeScene(const std::string& scene = BonusScene::name, std::uint64_t seed = 1) {
        Random::seed(seed);
        persistent = GameObject::create("Persistent", engine.scenes().persistentScene());
        persistent->addComponent<DontDestroyOnload>();
        persistent->addComponent<SaveGame>();
        persistent->addComponent<Mode>();
        persistent->addComponent<BridgeController>();
        persistent->addComponent<TestAd>();
        engine.runFrames(1);
        engine.scenes().registerScene(BonusScene::name, BonusScene::build);
        engine.scenes().registerScene(PingpongScene::name, PingpongScene::build);
        engine.scenes().loadImmediately(scene);
        engine.runFrames(1);
        gc = GameplayControllerBonus::instance;
        ui = UIController::instance;
    }

    /// Presses the start control as a player would; the clock starts 0.5 s later.
    void start() {
        GameObject* play = engine.scenes().find("Canvas/StartPanel/PlayButton");
        ASSERT_NE(play, nullptr);
        ASSERT_TRUE(play->getComponent<Button>()->press());
    }

    /// Removes every brick of the wall (end of frame) and empties the grid, for tests that place their own.
    void clearWall() {
        for (GameObject* g : gc->blockList->childList()) GameObject::destroy(g);
        for (auto& row : gc->mapBlockGameObject)
            for (auto& cell : row) cell = BlockDataBonus();
        gc->countBlocks = 0;
        gc->bricksPlaced = 0;
        engine.runFrames(1);
    }

    BlockBonus* brick(int row, int column, int value) {
        EXPECT_TRUE(gc->instantiateBrick(static_cast<int>(IDBricksBonus::BRICK_SQUARE), value, row, column, 1));
        return gc->cell(row, column)->block.get();
    }

    int activeBalls(GameObject* pool) const {
        int n = 0;
        for (GameObject* b : pool->childList())
            if (b->activeSelf()) ++n;
        return n;
    }

    static bool showing(GameObject* g) { return g && g->activeInHierarchy(); }
};
