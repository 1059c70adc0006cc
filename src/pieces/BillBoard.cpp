/*
 * Copies the main camera's z rotation onto the object; without a camera nothing changes.
 */
#include "pieces/BillBoard.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

void BillBoard::lateUpdate() {
    Camera* camera = Camera::main();
    if (!camera) return;
    transform().setRotationZ(camera->gameObject()->transform().rotationZ());
}
