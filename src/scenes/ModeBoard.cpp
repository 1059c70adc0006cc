/*
 * Builds the playfield shared by the two side modes as a tree of game objects. build takes the
 * arena from GameplayBoard, then adds the brick holder, a pool of inactive balls, the shooter made
 * by the callback, the damage popups and the frame, and hands the pieces back in ModeBoardParts.
 * The shooter is the bonus gun or the pingpong paddle; both use gunModels for their skins and name
 * their root PosBullet. Creation order matters, because it decides the child slots.
 */
#include "scenes/ModeBoard.h"

#include <cmath>
#include <numbers>
#include <string>

#include "art/ArtPaths.h"
#include "pieces/PieceAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/GameplayBoard.h"
#include "scenes/HudAutoHide.h"
#include "scenes/PiecesBricks.h"

namespace {

// Creates one model per gun index and leaves just the first active, so one skin shows until
// another is switched on. Scale 1 gives a picture of 1.4 by 1.8; the paddle's 0.55 gives 0.77 by
// 0.99.
void gunModels(GameObject* holder, float scale) {
    for (int g = 0; g < ArtPaths::gunCount; ++g) {
        GameObject* model = GameObject::create(ArtPaths::gunName(g), holder);
        GameplayBoard::sprite(model, ArtPaths::gunModel(g), {1.4f * scale, 1.8f * scale}, 30, Color::white());
        PieceAnimation::addGunAnimations(model);
        model->setActive(g == 0);
    }
}

/// The paddle's arched top: a circle arc from -20 to +20 degrees over the paddle's width.
PolygonCollider2D::Piece paddleShape(float halfWidth, float top, float bottom) {
    constexpr float edge = 20.f * std::numbers::pi_v<float> / 180.f;
    // Half the width is r times sin 20 degrees. For the paddle, 0.8 / 0.342 gives r about 2.34;
    // with top 0.16 the circle's centre lies near y -2.18, and the arc drops to about y 0.02 at
    // both ends.
    const float r = halfWidth / std::sin(edge);
    const float cy = top - r;
    PolygonCollider2D::Piece points{{-halfWidth, bottom}, {halfWidth, bottom}};
    for (int k = 0; k < 6; ++k) {
        // Six points run from +20 to -20 degrees in steps of 8, right to left, so they continue
        // the outline counterclockwise from the bottom right corner.
        const float a = edge - 2.f * edge * static_cast<float>(k) / 5.f;
        points.push_back({r * std::sin(a), cy + r * std::cos(a)});
    }
    return points;
}
}  // namespace

ModeBoardParts ModeBoard::build(Scene& scene, const Template& ball, int ballCount, GameObject* (*gun)(GameObject* board)) {
    ModeBoardParts parts;
    parts.board = GameplayBoard::buildArena(scene, parts.camera);

    parts.blockList = GameObject::create("BlockList", parts.board);
    parts.bulletList = GameObject::create("BulletList", parts.board);
    for (int i = 0; i < ballCount; ++i) {
        GameObject* b = instantiate(ball, Vector3{0, -6.5f, 0}, parts.bulletList);
        // A null result from instantiate is skipped, so the pool can end up with fewer than
        // ballCount balls.
        if (b) b->setActive(false);
    }
    // The callback has to run after BulletList is created and before the popups, or its object
    // would not land in slot 3.
    parts.posBullet = gun(parts.board);
    parts.numberEffectList = GameplayBoard::numberPopups(parts.board, 24, false);
    GameplayBoard::buildFrame(parts.board);
    parts.effectPool = GameplayBoard::buildEffectPool(scene);
    return parts;
}

GameObject* ModeBoard::buildBonusGun(GameObject* board) {
    GameObject* holder = GameObject::create("PosBullet", board);
    holder->transform().setPosition({0, -5.3f, 0});
    GameObject* muzzle = GameObject::create("Muzzle", holder);
    muzzle->transform().localPosition = {0, 0.9f, 0};
    GameObject* skins = GameObject::create("Skins", muzzle);
    skins->transform().localPosition = {0, -0.9f, 0};
    gunModels(skins, 1);
    GameObject* base = GameObject::create("Base", holder);
    GameplayBoard::sprite(base, ArtPaths::effect("Glow"), {0.9f, 0.9f}, 29, Color::rgb(120, 200, 255, 90));
    return holder;
}

GameObject* ModeBoard::buildPaddle(GameObject* board) {
    GameObject* paddle = GameObject::create("PosBullet", board);
    paddle->transform().setPosition({0, paddleY, 0});
    paddle->tag = "Paddle";
    paddle->layer = PiecesBricks::wallLayer;
    paddle->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::KINEMATIC);
    paddle->addComponent<PolygonCollider2D>()->setPoints(paddleShape(0.8f, 0.16f, -0.16f));

    GameObject* gun = GameObject::create("Gun", paddle);
    GameObject* skins = GameObject::create("Skins", gun);
    skins->transform().localPosition = {0, 0.05f, 0};
    gunModels(skins, 0.55f);
    GameObject* base = GameObject::create("Base", gun);
    // Order 31 draws the paddle's picture over the gun models at 30, while the glow at 28 stays
    // behind them.
    GameplayBoard::sprite(base, ArtPaths::modePicture("Paddle"), {1.7f, 0.36f}, 31);
    GameObject* muzzle = GameObject::create("Muzzle", gun);
    GameObject* glow = GameObject::create("Glow", muzzle);
    glow->transform().localPosition = {0, 0.55f, 0};
    GameplayBoard::sprite(glow, ArtPaths::effect("Glow"), {0.7f, 0.7f}, 28, Color::rgb(120, 200, 255, 110));
    GameObject* launch = GameObject::create("LaunchPoint", muzzle);
    launch->transform().localPosition = {0, 0.55f, 0};
    return paddle;
}
