/*
 * Carries a ball from flight through contact to its landing or destruction. initDamageStart binds
 * one damage rule to the ball's type, and a "Block" collision runs it; the rules lower brick
 * numbers directly and reach neighbouring cells through damageCell. fixedUpdate watches for balls
 * that stall or fly too long and tweens them to the floor. A ball ends its shot by touching "Down"
 * or through doneDamage, and both report to Joysticks::downCountShoot. Rules that use up the ball
 * call doneDamage last, and usedUp then blocks further contacts.
 */
#include "pieces/Ball.h"

#include <cmath>
#include <numbers>

#include "board/GameplayController.h"
#include "foundation/PrefapsList.h"
#include "pieces/Block.h"
#include "pieces/Joysticks.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"
#include "presentation/UIController.h"

namespace {
// Passed as blockDamage to make damageCell compute a share of each brick's own value instead of
// taking off a fixed amount. It is a signal, so it must not be used as an ordinary damage figure.
constexpr int shareMarker = 9999;
constexpr float radToDeg = 180.f / std::numbers::pi_v<float>;

// Turns counterclockwise and keeps the length: (1, 0) by 90 degrees becomes (0, 1).
Vector2 rotate(Vector2 v, float degrees) {
    const float r = degrees / radToDeg;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Block* blockOf(Collider2D* collider) {
    return collider && collider->gameObject() ? collider->gameObject()->getComponentInParent<Block>() : nullptr;
}

void effect(const char* name, Vector2 at) {
    if (auto* ui = UIController::instance) ui->setEffect(name, at);
}

void sound(int i) {
    if (auto* ui = UIController::instance) ui->onSound(i);
}
}  // namespace

void Ball::awake() {
    body = gameObject()->getComponent<Rigidbody2D>();
    circleCollider2D = gameObject()->getComponent<CircleCollider2D>();
}

void Ball::start() { initDamageStart(); }

void Ball::initDamageStart() {
    // The type indexes both tables below, so their order must match the IDBallsBonus-style
    // numbering of IDBalls: type 9 gets base damage 3 and setDamageBallType_10. A type outside
    // 0..16 gets no rule, and its hits then leave bricks unchanged.
    const int t = static_cast<int>(IDBalls);
    static constexpr int baseDamage[17] = {1, 2, 3, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3};
    if (t < 0 || t >= 17) {
        damage = damageDefault = 1;
        setDamageFunc = nullptr;
        return;
    }
    damage = damageDefault = baseDamage[t];
    using Rule = int (Ball::*)(Block*);
    static constexpr Rule rules[17] = {
        &Ball::setDamageBallType_1,  &Ball::setDamageBallType_2,  &Ball::setDamageBallType_3,  &Ball::setDamageBallType_4,
        &Ball::setDamageBallType_5,  &Ball::setDamageBallType_6,  &Ball::setDamageBallType_7,  &Ball::setDamageBallType_8,
        &Ball::setDamageBallType_9,  &Ball::setDamageBallType_10, &Ball::setDamageBallType_11, &Ball::setDamageBallType_12,
        &Ball::setDamageBallType_13, &Ball::setDamageBallType_14, &Ball::setDamageBallType_15, &Ball::setDamageBallType_16,
        &Ball::setDamageBallType_17};
    const Rule rule = rules[t];
    // The rule is captured by value, so a later change of IDBalls takes effect only when
    // initDamageStart runs again.
    setDamageFunc = [this, rule](Block* b) { return (this->*rule)(b); };
}

void Ball::dropLighting() {
    if (effectLighting) GameObject::destroy(effectLighting);
    effectLighting = nullptr;
}

// Undoes what electric bricks added to the damage, together with the effect that shows it.
void Ball::resetDamage() {
    damage = damageDefault;
    dropLighting();
}

void Ball::doneDamage() {
    if (usedUp) return;  // two bricks touched in one step must not count the ball back twice
    usedUp = true;
    // It lives until the end of the frame: it must not strike another brick or land meanwhile.
    if (circleCollider2D) circleCollider2D->setEnabled(false);
    // A destroyed ball does not reach the floor, so it is counted back here instead of in the
    // "Down" contact.
    if (auto* j = Joysticks::instance) j->downCountShoot();
    GameObject::destroy(gameObject());
}

void Ball::fixedUpdate() {
    if (!body) return;
    Vector2 v = body->velocity();
    auto* gc = GameplayController::instance;
    const bool x2 = gc && gc->isX2Speed;
    if (v.magnitude() > StaticVar::ballStallSpeed) {
        const float d = std::atan2(v.y, v.x) * radToDeg;
        transform().localEulerAngles = {0, 0, v.x < 0 ? d - 90.f : d};
        // Dropping the sign treats up and down alike: flat flight lies near 0 or 180, vertical
        // flight near 90.
        const float a = std::fabs(d);
        // Nudges keep a sped-up ball from bouncing flat between the walls or straight up and down for ever.
        constexpr float flat = StaticVar::ballFlatAngle, nudge = StaticVar::ballFlatNudge;
        if ((a < flat || a > 180.f - flat) && x2) body->setVelocity(v - Vector2{0, nudge});
        else if (std::fabs(a - 90.f) < flat && x2)
            body->setVelocity(transform().position().z >= 0 ? v - Vector2{nudge, 0} : v + Vector2{nudge, 0});
        countVelocity = 0;
        isShooting = true;
        // Counts fast steps at double speed; one fast step at normal speed clears it. Reaching the
        // limit brings down a ball that would otherwise stay in the air.
        countSpedUpFlight = x2 ? countSpedUpFlight + 1 : 0;
        if (countSpedUpFlight >= StaticVar::ballSpedUpFlightSteps) {
            countSpedUpFlight = 0;
            dropToFloor();
        }
        return;
    }
    transform().localEulerAngles = {0, 0, 0};
    ++countVelocity;
    // isShooting is cleared on landing, so a ball at rest is not dropped again.
    if (countVelocity >= StaticVar::ballStallSteps && isShooting) {
        countVelocity = 0;
        dropToFloor();
    }
}

void Ball::dropToFloor() {
    const Vector3 p = transform().position();
    TweenParams tp;
    tp.time = 0.5f;
    Tweens::moveTo(gameObject(), {p.x, -6.5f, p.z}, tp);
}

void Ball::onTriggerEnter2D(Collider2D* other) {
    if (usedUp || !other || !other->gameObject()) return;
    const std::string& tag = other->gameObject()->tag;
    if (tag == "Electric") {
        Block* b = blockOf(other);
        // Each entry into an electric brick adds 1, so a base damage of 2 becomes 4 after two
        // entries. The effect object is attached only once.
        if (b && b->IdBrick == IDBricks::BRICK_ELECTRIC) damage += 1;
        if (!effectLighting && PrefapsList::instance && PrefapsList::instance->effectLightingBall) {
            GameObject* holder = gameObject()->child(0) ? gameObject()->child(0) : gameObject();
            effectLighting = instantiate(PrefapsList::instance->effectLightingBall, holder);
            if (effectLighting) effectLighting->transform().localPosition = {0, 0, 0};
        }
        if (b) b->isUseEffectBlock = true;
    } else if (tag == "Block") {
        if (Block* b = blockOf(other)) b->setNumber(0, 0);
    } else if (tag == "Fan") {
        Block* b = blockOf(other);
        if (!b || !body) return;
        // The remainder keeps the sign of the draw, so the turn is under 90 degrees in the
        // direction of the brick's rotation: 4000 gives 40, -4000 gives -40. Rotating the velocity
        // leaves the speed unchanged.
        const float r = b->rotationSpeed >= 0 ? Random::rangeFloat(0.f, 9000.f) : Random::rangeFloat(-9000.f, 0.f);
        body->setVelocity(rotate(body->velocity(), std::fmod(r, 90.f)));
        b->isUseEffectBlock = true;
    }
}

void Ball::onCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
    if (usedUp || !other) return;
    const std::string& tag = other->tag;
    auto* gc = GameplayController::instance;
    if (tag == "Block") {
        effect("HitBall", collision.point);
        Block* b = blockOf(collision.collider);
        if (!b) return;
        const bool boss = b->IdBrick == IDBricks::BRICK_BOSS_2x2 || b->IdBrick == IDBricks::BRICK_BOSS_3x3;
        sound(boss ? SOUND_HIT_BALL_BOSS : SOUND_HIT_BALL);
        if (effectLighting) {
            effect("Electric", b->position2D());
            sound(SOUND_LIGHTING_DAMAGE);
        }
        const IDBricks type = b->IdBrick;  // the rule may break the brick
        const int r = setDamageFunc ? setDamageFunc(b) : 0;
        // Needs a positive result, meaning the brick still has value left. Rules that return 0,
        // such as the row and burst ones, do not turn the shadow on.
        if (gc && !gc->isShadow && r > 0 && type == IDBricks::BRICK_SQUARE_SHADOW) gc->setShadow(true);
    } else if (tag == "Down") {
        if (body) body->setVelocity({0, 0});
        auto* j = Joysticks::instance;
        const float px = std::clamp(transform().position().x, -3.f, 3.f);
        float py = transform().position().y;
        if (j && j->posBullet && j->posBullet->child(0)) py = j->posBullet->child(0)->transform().position().y;
        const Vector2 landing{px, py};
        // The first ball down fixes the next shooting position, and later ones leave it alone. Its
        // x is held within -3..3, so a landing at 3.6 is stored as 3.
        if (j && !j->isFirstBallDown) {
            j->isFirstBallDown = true;
            j->posShoot = landing;
        }
        isShooting = false;
        if (j) j->downCountShoot();
        dropLighting();
        TweenParams tp;
        tp.time = 0.5f;
        // Only the height comes from the landing point; x is random, so landed balls spread out.
        Tweens::moveTo(gameObject(), {Random::rangeFloat(-4.f, 4.f), landing.y, 0}, tp);
    } else if (tag == "Ground") {
        sound(SOUND_BOUNCE);
    }
}

// The cast drops the fraction and the cap applies afterwards. If damage9999 were 0.5, a value of 7
// would give 3, or maxDamage9999 if that is lower.
int Ball::shareDamage(int value) const {
    const int share = static_cast<int>(damage9999 * static_cast<float>(value));
    return std::min(maxDamage9999, share);
}

// Value 5 with damage 2 leaves 3. The result may fall below zero (1 - 2 = -1) and is passed on and
// returned as it is.
int Ball::flatRule(Block* b) {
    if (b->value <= 0) return 0;
    const int r = b->value - damage;
    b->setNumber(r, damage);
    return r;
}

// The struck brick takes its damage here and the line helpers skip its cell, so it is not hit
// twice. A brick already at 0 or less still sets off the line, but the result is then 0.
int Ball::lineRule(Block* b, bool horizontal, int reach, const char* effectName) {
    int r = 0;
    if (b->value > 0) {
        r = b->value - damage;
        b->setNumber(r, damage);
    }
    // The brick may be gone now; its cell and position still say where the line starts.
    const int bx = b->x, by = b->y;
    if (auto* ui = UIController::instance) ui->setEffectSkill(effectName, b->position2D());
    if (horizontal) damageHorizontal(bx, by, reach, damage);
    else damageVertical(bx, by, reach, damage);
    sound(SOUND_LIGHTING);
    return r;
}

void Ball::bigHitFeedback(const char* effectName, Vector2 at, int soundIndex) {
    if (auto* ui = UIController::instance) {
        ui->setEffectSkill(effectName, at);
        ui->onSound(soundIndex);
        ui->onVibrate(60);
        ui->shakeCamera({0.15f, 0.15f}, 0.15f, 0);
    }
}

int Ball::setDamageBallType_10(Block* b) {
    bigHitFeedback("BoomHorizontalEffect", b->position2D(), SOUND_SAW);
    // Copied before the loop, which covers the struck brick's own column too and may break it.
    const int row = b->y;
    for (int c = 0; c <= StaticVar::lastColumn; ++c) damageCell(row, c, shareMarker);
    doneDamage();
    return 0;
}

int Ball::setDamageBallType_11(Block* b) {
    bigHitFeedback("BoomVerticalEffect", b->position2D(), SOUND_SAW);
    auto* gc = GameplayController::instance;
    const int rows = gc ? static_cast<int>(gc->mapBlockGameObject.size()) : 0;
    const int c = StaticVar::getYByPos(b->transform().position().y);
    const int bx = b->x, by = b->y;
    // Visits ten rows from the top down, starting at by - c. With c = -3 and by = 12 these are
    // rows 15 to 6; rows outside the map are skipped.
    for (int i = -c; i >= -c - 9; --i) {
        const int row = by + i;
        if (row < 0 || row >= rows) continue;
        damageCell(row, bx, shareMarker, 7.f);
    }
    doneDamage();
    return 0;
}

int Ball::burstRule(Block* b, int reach, bool square, const char* effectName) {
    // Cell and position are copied first because setNumber may break the brick, while the effect
    // and the helpers still need them.
    const int bx = b->x, by = b->y;
    const Vector2 at = b->position2D();
    if (b->value > 0) {
        const int d = shareDamage(b->value);
        b->setNumber(b->value - d, d);
    }
    bigHitFeedback(effectName, at, SOUND_BOOM_LARGE);
    damageHorizontal(bx, by, reach, shareMarker);
    damageVertical(bx, by, reach, shareMarker);
    // Adds the rows above and below the struck one to the cross; the ball is used up either way.
    if (square) damageDiagonalLine(bx, by, reach, shareMarker);
    doneDamage();
    return 0;
}

// Hits one cell, and does nothing where checkIDBrick finds no target or the cell holds no block.
// The upper row bound is not tested here; damageVertical and damageDiagonalLine test it before
// they call.
void Ball::damageCell(int row, int column, int blockDamage, float heightLimit) {
    auto* gc = GameplayController::instance;
    if (!gc || row < 0 || column < 0 || column > StaticVar::lastColumn) return;
    // A limit of 7 selects the overload without a height argument; other limits are passed on.
    const bool target = heightLimit == 7.f ? gc->checkIDBrick(row, column) : gc->checkIDBrick(row, column, heightLimit);
    if (!target) return;
    Block* brick = gc->mapBlockGameObject[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].block.get();
    if (!brick) return;
    const bool share = blockDamage == shareMarker;
    effect(share ? "HitRed" : "HitBlue", brick->position2D());
    // A share is worked out from this brick's current value, so neighbours lose different amounts.
    // A fixed damage of 3 on a brick at 10 sets 7.
    const int d = share ? shareDamage(brick->value) : blockDamage;
    brick->setNumber(brick->value - d, d);
}

// The centre is left to the calling rule. From column 1 with size 3 the columns -2 and -1 are
// dropped, leaving 0, 2, 3 and 4 as far as lastColumn allows.
void Ball::damageHorizontal(int x, int y, int size, int blockDamage) {
    for (int i = -size; i <= size; ++i) {
        if (i == 0) continue;
        const int column = x + i;
        if (column < 0 || column > StaticVar::lastColumn) continue;
        damageCell(y, column, blockDamage);
    }
}

void Ball::damageVertical(int x, int y, int size, int blockDamage) {
    auto* gc = GameplayController::instance;
    // Without a controller there are no rows, so the loop hits nothing. From row 1 with size 2 it
    // reaches rows 0, 2 and 3 where the map has them.
    const int rows = gc ? static_cast<int>(gc->mapBlockGameObject.size()) : 0;
    for (int i = -size; i <= size; ++i) {
        if (i == 0) continue;
        const int row = y + i;
        if (row < 0 || row >= rows) continue;
        damageCell(row, x, blockDamage);
    }
}

void Ball::damageDiagonalLine(int x, int y, int size, int blockDamage) {
    auto* gc = GameplayController::instance;
    const int rows = gc ? static_cast<int>(gc->mapBlockGameObject.size()) : 0;
    for (int i = -size; i <= size; ++i) {
        // Skips the whole centre row, not just the centre cell. Size 1 therefore covers six cells:
        // three in the row above and three in the row below.
        if (i == 0) continue;
        for (int j = -size; j <= size; ++j) {
            const int column = x + j, row = y + i;
            if (column < 0 || column > StaticVar::lastColumn || row < 0 || row >= rows) continue;
            damageCell(row, column, blockDamage);
        }
    }
}
