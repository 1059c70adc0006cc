/*
 * Ties each scene's name to the function that builds it. The functions are passed, not called, so
 * registering builds nothing; a new scene needs its own line here.
 */
#include "scenes/Scenes.h"

#include "platform/core/Scene.h"
#include "scenes/GameplayScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MenuScene.h"
#include "scenes/BonusScene.h"
#include "scenes/PingpongScene.h"

void registerScenes(SceneManager& scenes) {
    scenes.registerScene(LoadingScene::name, LoadingScene::build);
    scenes.registerScene(MenuScene::name, MenuScene::build);
    scenes.registerScene(GameplayScene::name, GameplayScene::build);
    scenes.registerScene(BonusScene::name, BonusScene::build);
    scenes.registerScene(PingpongScene::name, PingpongScene::build);
}
