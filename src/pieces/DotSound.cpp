/*
 * Plays the spin sound when a collider tagged "DotSound" enters, and stays silent for other tags
 * or without a UIController.
 */
#include "pieces/DotSound.h"

#include "foundation/StaticVar.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "presentation/UIController.h"

void DotSound::onTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject() || other->gameObject()->tag != "DotSound") return;
    if (auto* ui = UIController::instance) ui->onSound(SOUND_SPIN);
}
