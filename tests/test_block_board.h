#pragma once
// A small campaign board for piece tests: a headless engine with physics, the piece templates,
// a board controller that never starts a level (disabled before its start), and helpers that
// put bricks into grid cells the way the board's instantiateBrick does.
#include <memory>

#include "board/GameplayController.h"
#include "foundation/Mode.h"
#include "foundation/PrefapsList.h"
#include "pieces/Ball.h"
#include "pieces/Block.h"
#include "pieces/Joysticks.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "scenes/PiecesBalls.h"
#include "scenes/PiecesBricks.h"
#include "scenes/PiecesGun.h"
#include "scenes/PiecesTemplates.h"

struct TestBoard {
    Engine engine;
    Physics2D* physics = engine.addSystem(std::make_unique<Physics2D>());
    GameplayController* gc = nullptr;
    Joysticks* joy = nullptr;
    GameObject* balls = nullptr;

    /// `rows` grid rows; `turnPlay` 6 puts row 0 at y 0.55 and row 5 at y 6.55 (all in view).
    explicit TestBoard(int rows = 8, int turnPlay = 6) {
        GameObject* root = GameObject::create("Root");
        root->addComponent<Mode>();
        fillPieceTemplates(*root->addComponent<PrefapsList>());
        GameObject* board = GameObject::create("Board");
        gc = board->addComponent<GameplayController>();
        gc->setEnabled(false);  // no level load: the tests build the grid themselves
        gc->blockList = GameObject::create("BlockList", board);
        gc->instantiateBrickEffectPool = GameObject::create("EffectPool", board);
        gc->mapBlockGameObject.assign(static_cast<std::size_t>(rows), std::vector<BlockData>(7));
        gc->turnPlay = turnPlay;
        gc->isGameOver = false;
        balls = GameObject::create("Balls", board);
        gc->bulletList = balls;
    }

    /// Adds the Joysticks with a gun holder at (0, -5.5), walls at x = +-4.2, a roof at y 8 and the
    /// floor "Down" at y -6.
    void addGunAndWalls() {
        auto wall = [](const char* name, Vector2 at, Vector2 size, const char* tag) {
            GameObject* w = GameObject::create(name);
            w->tag = tag;
            w->layer = PiecesBricks::wallLayer;
            w->transform().setPosition(at);
            w->addComponent<BoxCollider2D>()->setSize(size);
        };
        wall("Left", {-4.4f, 1}, {0.4f, 20}, "Ground");
        wall("Right", {4.4f, 1}, {0.4f, 20}, "Ground");
        wall("Roof", {0, 8.2f}, {9, 0.4f}, "Ground");
        wall("Floor", {0, -6.2f}, {9, 0.4f}, "Down");
        GameObject* holder = PiecesGun::buildGunHolder(nullptr, {0, -5.5f});
        GameObject* j = GameObject::create("Joysticks");
        joy = j->addComponent<Joysticks>();
        PiecesGun::wire(*joy, holder);
        joy->ballList = balls;
        gc->posBullet = holder;
    }

    static Vector2 cellPosition(int row, int column, int turnPlay) {
        return {1.2f * static_cast<float>(column) - 3.6f, 6.55f + 1.2f + 1.2f * static_cast<float>(row - turnPlay)};
    }

    /// A single-cell brick of `type` anchored at (row, column), as the board creates one.
    Block* brick(int row, int column, IDBricks type, int value, int variant = 0) {
        const int t = static_cast<int>(type);
        Template tpl = t == 19 ? PiecesBricks::boss(0) : t == 20 ? PiecesBricks::boss(1) : PiecesBricks::brick(t, variant);
        GameObject* g = instantiate(tpl, Vector3(cellPosition(row, column, gc->turnPlay)), gc->blockList);
        Block* b = g->getComponent<Block>();
        BlockData& cell = gc->mapBlockGameObject[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        cell.type = type;
        cell.block = b;
        b->x = column;
        b->y = row;
        b->setNumber(value, 0);
        b->IdBrick = type;
        b->maxValue = value;
        b->size = t == 19 ? 2 : t == 20 ? 3 : 1;
        return b;
    }

    /// Fills every cell with a square of `value`.
    void fill(int value) {
        for (int r = 0; r < static_cast<int>(gc->mapBlockGameObject.size()); ++r)
            for (int c = 0; c < 7; ++c) brick(r, c, IDBricks::BRICK_SQUARE, value);
    }

    int cellValue(int row, int column) const {
        return gc->mapBlockGameObject[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].value;
    }

    /// A ball of `type` under the ball holder at `at`, started (damage rule chosen).
    Ball* ball(IDBalls type, Vector2 at = {0, -5.5f}) {
        GameObject* g = instantiate(PiecesBalls::ball(static_cast<int>(type)), Vector3(at), balls);
        Ball* b = g->getComponent<Ball>();
        b->IDBalls = type;
        b->initDamageStart();
        return b;
    }
};
