/*
 * Puts the bonus scene together: the prefab list is filled, the board and the canvas are built,
 * and their parts are then handed to the two controllers created last.
 */
#include "scenes/BonusScene.h"

#include "foundation/PrefapsList.h"
#include "modes/GameplayControllerBonus.h"
#include "modes/JoysticksBonus.h"
#include "platform/core/GameObject.h"
#include "presentation/UIController.h"
#include "scenes/ModeBoard.h"
#include "scenes/ModeHud.h"
#include "scenes/ModePieces.h"
#include "scenes/ModeScenes.h"

void BonusScene::build(Scene& scene) {
    ModePieces::fill(*GameObject::create("PrefapsList", scene)->addComponent<PrefapsList>());

    const ModeBoardParts board = ModeBoard::build(scene, ModePieces::bonusBall(), ModeBoard::bonusBalls, ModeBoard::buildBonusGun);
    const ModeHudParts hud = ModeHud::build(scene, false);
    // The interface comes from the canvas and the camera and pool from the board, so they can be
    // joined only after both are built.
    hud.ui->mainCamera = board.camera;
    hud.ui->effectGameplayPool = board.effectPool;

    auto* joy = GameObject::create("JoysticksBonus", scene)->addComponent<JoysticksBonus>();
    joy->ballList = board.bulletList;
    joy->posBullet = board.posBullet;
    joy->bow = board.posBullet;

    auto* gc = GameObject::create("GameplayControllerBonus", scene)->addComponent<GameplayControllerBonus>();
    gc->mapPath = "MapData\\MapBonus";
    wireBonusBoard(*gc, board, hud);
}
