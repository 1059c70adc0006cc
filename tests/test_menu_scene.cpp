#include <gtest/gtest.h>

#include "board/GameplayController.h"
#include "foundation/DontDestroyOnload.h"
#include "foundation/SaveGame.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Button.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "scenes/LoadingScene.h"
#include "scenes/Scenes.h"

namespace {
// The run-long objects as the loading scene makes them, then the menu.
struct MenuRun {
    Engine engine;
    AudioSystem& audio = AudioSystem::of(engine);
    MenuRun() {
        engine.addSystem(std::make_unique<Physics2D>());
        registerScenes(engine.scenes());
        LoadingScene::buildPersistent(engine.scenes().persistentScene());
        engine.runFrames(1);
        engine.scenes().loadImmediately("Menu");
        engine.runFrames(1);
    }
    bool musicPlaying(const std::string& name) {
        for (auto it = audio.played().rbegin(); it != audio.played().rend(); ++it)
            if (it->clip == name) return audio.isPlaying(it->voice);
        return false;
    }
};
}  // namespace

TEST(MenuScene, PlayStartsTheFurthestUnlockedLevelAndMusicFollowsTheScene) {
    MenuRun run;
    EXPECT_TRUE(run.musicPlaying("Menu"));
    SaveGame::instance->setKey(3, "LevelCampaign");
    GameObject* play = run.engine.scenes().find("Canvas/PlayButton");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->getComponent<Button>()->press());
    for (int i = 0; i < 30 && run.engine.scenes().activeScene()->name() != "Gameplay"; ++i) run.engine.runFrames(1);
    ASSERT_EQ(run.engine.scenes().activeScene()->name(), "Gameplay");
    EXPECT_EQ(DontDestroyOnload::instance->level, 3);
    run.engine.runSeconds(0.5);
    EXPECT_TRUE(run.musicPlaying("InGame"));
    EXPECT_FALSE(run.musicPlaying("Menu"));

    run.engine.scenes().loadImmediately("Menu");
    run.engine.runFrames(2);
    EXPECT_TRUE(run.musicPlaying("Menu"));
    EXPECT_FALSE(run.musicPlaying("InGame")) << "the in-game track stops when the menu opens";
}
