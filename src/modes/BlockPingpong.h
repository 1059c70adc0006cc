#pragma once
#include <functional>
#include <string>

#include "foundation/StaticVar.h"
#include "platform/core/Behaviour.h"

class Rigidbody2D;

/// A brick of the pingpong kind: named and set up on creation, never damaged (the pingpong balls
/// act on the bonus bricks, BlockBonus). Same structure as BlockBonus: child 0 the collider
/// object, child 1 the number display.
class BlockPingpong : public Behaviour {
public:
    using RealTimeUpdate = std::function<void()>;

    std::string ID;
    IDBricksBonus IdBrick = IDBricksBonus::BRICK_SQUARE;
    int x = 0;
    int y = 0;
    int value = 300;
    int size = 1;
    int maxValue = 0;
    Rigidbody2D* body = nullptr;
    GameObject* childBoxCollision = nullptr;
    GameObject* childText = nullptr;
    RealTimeUpdate realTimeUpdate;

    void awake() override;
    void fixedUpdate() override;
};
