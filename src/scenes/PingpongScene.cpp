/*
 * Assembles the pingpong scene in one pass: piece templates, board, canvas, then the controllers.
 * The board and canvas builders return their parts, and these are handed on to whatever needs
 * them, so both must be built before the wiring.
 */
#include "scenes/PingpongScene.h"

#include "foundation/PrefapsList.h"
#include "modes/GameplayControllerBonus.h"
#include "modes/JoysticksPingPong.h"
#include "modes/PingpongController.h"
#include "platform/core/GameObject.h"
#include "presentation/UIController.h"
#include "scenes/ModeBoard.h"
#include "scenes/ModeHud.h"
#include "scenes/ModePieces.h"
#include "scenes/ModeScenes.h"

void PingpongScene::build(Scene& scene) {
    ModePieces::fill(*GameObject::create("PrefapsList", scene)->addComponent<PrefapsList>());

    const ModeBoardParts board = ModeBoard::build(scene, ModePieces::pingpongBall(), ModeBoard::pingpongBalls, ModeBoard::buildPaddle);
    const ModeHudParts hud = ModeHud::build(scene, true);
    // The canvas is built without knowing the board, so its camera and effect pool are joined
    // here.
    hud.ui->mainCamera = board.camera;
    hud.ui->effectGameplayPool = board.effectPool;

    auto* joy = GameObject::create("JoysticksPingPong", scene)->addComponent<JoysticksPingPong>();
    joy->ballList = board.bulletList;
    joy->posBullet = board.posBullet;

    auto* gc = GameObject::create("GameplayControllerBonus", scene)->addComponent<GameplayControllerBonus>();
    // The doubled backslash is an escape: the stored path holds a single one.
    gc->mapPath = "MapData\\MapPingpong";
    wireBonusBoard(*gc, board, hud);

    GameObject::create("PingpongController", scene)->addComponent<PingpongController>();
}
