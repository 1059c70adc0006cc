#include "modes/BlockBonus.h"

#include "modes/BonusDigits.h"
#include "modes/GameplayControllerBonus.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "presentation/BrickTint.h"
#include "presentation/UIController.h"

namespace {
BlockDataBonus* cellOf(const BlockBonus& b) {
    auto* gc = GameplayControllerBonus::instance;
    return gc ? gc->cell(b.y, b.x) : nullptr;
}
}  // namespace

void BlockBonus::awake() {
    childBoxCollision = gameObject()->child(0);
    childText = gameObject()->child(1);
    body = childBoxCollision ? childBoxCollision->getComponent<Rigidbody2D>() : nullptr;
    ID = StaticVar::randomId("Brick_");
    gameObject()->setName(ID);
    IdBrick = IDBricksBonus::BRICK_SQUARE;
}

void BlockBonus::fixedUpdate() {
    if (realTimeUpdate) realTimeUpdate();
}

Vector2 BlockBonus::position2D() const { return transform().position(); }

void BlockBonus::tint() {
    GameObject* visual = childBoxCollision ? childBoxCollision->child(0) : nullptr;
    if (auto* sr = visual ? visual->getComponent<SpriteRenderer>() : nullptr) sr->color = BrickTint::forNumber(value);
}

void BlockBonus::setNumber(int number, int damage) {
    if (destroyed) return;
    if (number <= 0) {
        if (childBoxCollision) childBoxCollision->setActive(false);
        number = 0;
    }
    value = number;
    if (BlockDataBonus* c = cellOf(*this)) c->value = value;
    auto* gc = GameplayControllerBonus::instance;
    if (damage > 0 && gc) gc->numberEffect(damage, position2D());
    if (number <= 0) {
        if (BlockDataBonus* c = cellOf(*this)) *c = BlockDataBonus(nullptr, 0, IDBricksBonus::NONE);
        destroy();
        return;
    }
    // Four digits and more do not fit the display: the previous number stays shown.
    if (BonusDigits::show(childText, value)) tint();
}

void BlockBonus::destroy() {
    if (destroyed) return;
    destroyed = true;
    if (auto* gc = GameplayControllerBonus::instance) gc->changeBrick();
    if (auto* ui = UIController::instance) {
        ui->setEffect("BlockDie", position2D());
        ui->onSound(SOUND_MONSTER_DIE);
    }
    GameObject::destroy(gameObject());
}

void BlockBonus::moveDown(int rows, float speed) {
    const Vector3 p = transform().position();
    const Vector3 target{p.x, p.y - 1.2f * static_cast<float>(rows), p.z};
    TweenParams tp;
    tp.speed = speed;
    tp.ease = Ease::Linear;
    Weak<BlockBonus> self(this);
    tp.onComplete = [self, target] {
        if (BlockBonus* b = self.get()) b->moveDownDone(target);
    };
    Tweens::moveTo(gameObject(), target, tp);
}

void BlockBonus::moveDownDone(Vector3 pos) {
    auto* gc = GameplayControllerBonus::instance;
    if (destroyed || pos.y >= -4.f || !gc || gc->isGameOver) return;
    gc->dead();
    if (BlockDataBonus* c = cellOf(*this)) *c = BlockDataBonus(nullptr, 0, IDBricksBonus::NONE);
    destroyed = true;
    GameObject::destroy(gameObject());
}
