/*
 * Cancels inherited rotation every frame, writing to the transform only when there is some to
 * cancel.
 */
#include "presentation/KeepUpright.h"

#include "platform/core/Transform.h"

void KeepUpright::lateUpdate() {
    if (transform().rotationZ() != 0) transform().setRotationZ(0);
}
