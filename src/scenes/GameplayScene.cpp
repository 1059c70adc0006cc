#include "scenes/GameplayScene.h"

#include "board/GameplayController.h"
#include "foundation/PrefapsList.h"
#include "meta/ShopController.h"
#include "pieces/Joysticks.h"
#include "platform/core/GameObject.h"
#include "presentation/UIController.h"
#include "scenes/GameplayBoard.h"
#include "scenes/GameplayHud.h"
#include "scenes/PiecesGun.h"
#include "scenes/MenuMissions.h"
#include "scenes/PiecesTemplates.h"
#include "scenes/TutorialPanels.h"

void GameplayScene::build(Scene& scene) {
    GameObject* prefabs = GameObject::create("PrefapsList", scene);
    fillPieceTemplates(*prefabs->addComponent<PrefapsList>());

    const GameplayBoardParts board = GameplayBoard::build(scene);
    const GameplayHudParts hud = GameplayHud::build(scene);
    UIController* ui = hud.ui;
    ui->mainCamera = board.camera;
    ui->effectGameplayPool = board.effectPool;
    ui->effectBulletSkill = board.effectBulletSkill;

    GameObject* joyObject = GameObject::create("Joysticks", scene);
    auto* joy = joyObject->addComponent<Joysticks>();
    PiecesGun::wire(*joy, board.posBullet);
    joy->ballList = board.bulletList;

    GameObject* controllerObject = GameObject::create("GameplayController", scene);
    auto* gc = controllerObject->addComponent<GameplayController>();
    gc->blockList = board.blockList;
    gc->bulletList = board.bulletList;
    gc->posBullet = board.posBullet;
    gc->ballCountGameobject = hud.ballCount;
    gc->tusBrick = hud.tusBrick;
    gc->bloodGameobject = hud.bloodGameobject;
    gc->blackCircleSpriteMask = board.shadowMask;
    gc->numberEffectList = board.numberEffectList;
    gc->instantiateBrickEffectPool = board.instantiateBrickEffectPool;
    gc->giftLuckyTransform = board.giftLucky;
    gc->pausePanel = hud.pausePanel;
    gc->pauseButton = hud.pauseButton;

    GameObject::create("ShopController", scene)->addComponent<ShopController>();
    buildGameplayMissions(scene);
    TutorialPanels::build(scene, TutorialPanels::For::Gameplay);
}
