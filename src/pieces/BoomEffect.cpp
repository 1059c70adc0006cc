/*
 * Runs a blast from the moment it appears until it removes itself. Each trigger contact is
 * resolved to a whole brick or a plain object, which leaves the board; the progress bar is then
 * recomputed from what is left.
 */
#include "pieces/BoomEffect.h"

#include "board/GameplayController.h"
#include "pieces/Block.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "presentation/UIController.h"

void BoomEffect::start() {
    invoke([this] { GameObject::destroy(gameObject()); }, lifeSeconds);
}

void BoomEffect::onTriggerEnter2D(Collider2D* other) {
    GameObject* hit = other ? other->gameObject() : nullptr;
    if (!hit || hit->tag != "Block" || hit->isDestroyQueued()) return;
    auto* gc = GameplayController::instance;
    // A campaign brick keeps its collider on a child: the brick as a whole leaves.
    Block* block = hit->getComponentInParent<Block>();
    GameObject* removed = block ? block->gameObject() : hit;
    // A brick can enter through more than one collider; once it is queued for destruction, a
    // further contact must not count it again.
    if (removed->isDestroyQueued()) return;
    // Destruction is queued, so detaching first takes the object out of its parent's child count
    // at once.
    removed->setParent(nullptr);
    if (block && block->value > 0) {
        // Type, number and position are read before destroy(), because changeBrick needs them
        // afterwards.
        const int type = block->type();
        const int number = block->maxValue;
        const Vector2 at = block->position2D();
        block->destroy();
        if (gc && Block::isCounted(block->IdBrick)) gc->changeBrick(-1, type, number, at, true);
    } else {
        GameObject::destroy(removed);
    }
    if (!gc || !gc->blockList) return;
    const float left = static_cast<float>(gc->blockList->childCount());
    // With 12 left of 48 the bar gets 0.25; a maximum of zero gives 0 instead of a division by
    // zero.
    const float f = gc->maxBlockCount > 0 ? left / static_cast<float>(gc->maxBlockCount) : 0.f;
    if (auto* ui = UIController::instance) ui->setProcess(f);
}
