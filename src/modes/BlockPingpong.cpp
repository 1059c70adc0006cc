#include "modes/BlockPingpong.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

void BlockPingpong::awake() {
    childBoxCollision = gameObject()->child(0);
    childText = gameObject()->child(1);
    body = childBoxCollision ? childBoxCollision->getComponent<Rigidbody2D>() : nullptr;
    ID = StaticVar::randomId("Brick_");
    gameObject()->setName(ID);
    maxValue = 0;
    IdBrick = IDBricksBonus::BRICK_SQUARE;
}

void BlockPingpong::fixedUpdate() {
    if (realTimeUpdate) realTimeUpdate();
}
