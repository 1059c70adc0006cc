#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/GameplayController.h"
#include "foundation/DontDestroyOnload.h"
#include "foundation/Mode.h"
#include "foundation/SaveGame.h"
#include "meta/SpinController.h"
#include "pieces/Joysticks.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/core/Random.h"
#include "presentation/SoundController.h"
#include "scenes/GameplayScene.h"
#include "scenes/SoundObject.h"
#include "services/BridgeController.h"
#include "services/TestAd.h"

// A level played through the real play scene with the game's sound object, heard through the
// silent backend's record.
namespace {
struct PlayedLevel {
    Engine engine;
    Physics2D* physics = engine.addSystem(std::make_unique<Physics2D>());
    AudioSystem& audio = AudioSystem::of(engine);

    /// `sound` and `music` are the stored settings (0 on, 1 off), written before anything plays.
    PlayedLevel(int sound, int music) {
        Random::seed(1);
        GameObject* persistent = GameObject::create("Persistent", engine.scenes().persistentScene());
        persistent->addComponent<DontDestroyOnload>();
        persistent->addComponent<SaveGame>();
        persistent->addComponent<Mode>();
        persistent->addComponent<BridgeController>();
        persistent->addComponent<TestAd>();
        buildSoundObject(engine.scenes().persistentScene());
        engine.runFrames(1);
        SaveGame::instance->setKey(sound, "Sound");
        SaveGame::instance->setKey(music, "Music");
        DontDestroyOnload::instance->level = 0;
        engine.scenes().registerScene(GameplayScene::name, GameplayScene::build);
        engine.scenes().loadImmediately(GameplayScene::name);
    }

    /// Runs until the gun can shoot; false when it cannot within `seconds`.
    bool untilReady(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            auto* joy = Joysticks::instance;
            const bool spinning = SpinController::instance && SpinController::instance->isSpinSkill;
            if (joy && !spinning && joy->canShoot()) return true;
            engine.runFrames(1);
        }
        return false;
    }

    /// Plays `volleys` volleys straight up into the bricks (or until the level ends).
    void play(int volleys) {
        for (int v = 0; v < volleys; ++v) {
            if (!untilReady(30)) return;
            ASSERT_TRUE(Joysticks::instance->aimAndFire({0.25f, 1}));
            engine.runFrames(2);
        }
        untilReady(30);
    }

    int soundEffectsPlayed() const {
        int n = 0;
        for (const auto& name : StaticVar::keySound) n += audio.playCount(std::string(name));
        return n;
    }
};
}  // namespace

TEST(SoundRules, APlayedLevelSoundsItsHitsLandingsAndBreaks) {
    PlayedLevel level(0, 0);
    ASSERT_NE(SoundController::instance, nullptr);
    level.play(3);
    EXPECT_GT(level.audio.playCount("HitBall"), 0) << "every hit of a brick sounds";
    EXPECT_GT(level.audio.playCount("BallDown"), 0) << "the end of a volley sounds";
    EXPECT_GT(level.audio.playCount("MonsterDie"), 0) << "a broken brick sounds";
    EXPECT_GT(level.audio.playCount("InGame"), 0) << "the play scene's track";
    EXPECT_EQ(level.audio.playCount("Menu"), 0);
    // Hits overlap as one-shots instead of restarting one another.
    for (const auto& r : level.audio.played())
        if (r.clip == "HitBall") {
            EXPECT_TRUE(r.oneShot);
        }
}

TEST(SoundRules, WithSoundOffNoEffectPlaysWhileMusicStillDoes) {
    PlayedLevel level(1, 0);
    ASSERT_TRUE(level.untilReady(30));
    const int bricksBefore = GameplayController::instance->maxBlockCount;
    level.play(3);
    ASSERT_LT(GameplayController::instance->maxBlockCount, bricksBefore) << "the volleys did break bricks";
    EXPECT_EQ(level.soundEffectsPlayed(), 0);
    EXPECT_GT(level.audio.playCount("InGame"), 0);
}

TEST(SoundRules, WithSoundAndMusicOffNothingPlaysAtAll) {
    PlayedLevel level(1, 1);
    ASSERT_TRUE(level.untilReady(30)) << "the level loaded and the gun is ready";
    const int bricksBefore = GameplayController::instance->maxBlockCount;
    level.play(3);
    ASSERT_LT(GameplayController::instance->maxBlockCount, bricksBefore) << "the volleys did break bricks";
    EXPECT_TRUE(level.audio.played().empty()) << level.audio.played().front().clip;
}
