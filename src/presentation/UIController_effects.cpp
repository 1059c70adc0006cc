/*
 * Plays pooled effects and runs the timed motions of the interface. An effect name becomes a child
 * index through one of two fixed tables, and the first inactive object in that slot is placed and
 * switched on; it is free again once it goes inactive. Shakes and slides go to the tween library,
 * while the reward flight and the counting number are coroutines. Flights share one progress value
 * and one coroutine handle, so starting a flight cuts off the one before it.
 */
#include "presentation/UIController.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Text.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"

// Pooled effects, shakes, the arcing reward flight and the counting number.

namespace {
// Values are child positions in effectGameplayPool, so they must follow the order in which that
// pool's slots are created: HitBall is 3 because three slots come before it. The gap from 8 to 12
// is slots that no name here can reach.
const std::map<std::string, int>& effectTable() {
    static const std::map<std::string, int> table = {
        {"HitBall", 3}, {"BlockDie", 4},  {"Electric", 5}, {"HitBlue", 6}, {"HitRed", 7}, {"RocketExplosionEffect", 13},
        {"BoomExplosionEffect", 14}, {"Coin", 15}, {"Gear", 16}, {"Confetti", 17}};
    return table;
}
const std::map<std::string, int>& effectSkillTable() {
    static const std::map<std::string, int> table = {
        {"BulletHorizontalEffect3", 0}, {"BulletHorizontalEffect5", 1}, {"BulletHorizontalEffect7", 2},
        {"BulletVerticalEffect3", 3},   {"BulletVerticalEffect5", 4},   {"BulletVerticalEffect7", 5},
        {"BoomHorizontalEffect", 6},    {"BoomVerticalEffect", 7},      {"Boom+3x3", 8},
        {"Boom+5x5", 9},                {"Boom+7x7", 10},               {"BoomClear3x3", 11},
        {"BoomClear5x5", 12},           {"BoomClear7x7", 13},           {"BoomHorizontalEffect3", 14},
        {"BoomVerticalEffect3", 15}};
    return table;
}
int lookup(const std::map<std::string, int>& table, const std::string& name) {
    auto it = table.find(name);
    return it == table.end() ? -1 : it->second;
}

}  // namespace

int UIController::effectSlot(const std::string& nameEffect) { return lookup(effectTable(), nameEffect); }

int UIController::effectSkillSlot(const std::string& nameEffect) { return lookup(effectSkillTable(), nameEffect); }

GameObject* UIController::firstInactiveChild(GameObject* slot) {
    if (!slot) return nullptr;
    for (GameObject* g : slot->childList())
        if (!g->activeSelf()) return g;
    return nullptr;
}

// Returns null for an unknown name, a missing pool or a slot whose objects are all in use, so a
// caller must check before touching the result.
GameObject* UIController::setEffect(const std::string& nameEffect, Vector2 pos) {
    const int slot = effectSlot(nameEffect);
    if (slot < 0 || !effectGameplayPool) return nullptr;
    GameObject* g = firstInactiveChild(effectGameplayPool->child(slot));
    if (!g) return nullptr;
    g->transform().setPosition({pos.x, pos.y, 0});
    g->setActive(true);
    return g;
}

void UIController::setEffectSkill(const std::string& nameEffect, Vector2 pos) {
    const int slot = effectSkillSlot(nameEffect);
    if (slot < 0 || !effectBulletSkill) return;
    if (GameObject* g = firstInactiveChild(effectBulletSkill->child(slot))) {
        g->transform().setPosition({pos.x, pos.y, 0});
        g->setActive(true);
    }
}

void UIController::shakeCamera(Vector2 amount, float time, float delay) { ShakePosition(mainCamera, amount, time, delay); }

void UIController::ShakePosition(GameObject* g, Vector2 amount, float time, float delay) {
    if (!g) return;
    TweenParams p;
    p.time = time;
    p.delay = delay;
    p.ease = Ease::EaseInOutBounce;
    Tweens::shakePosition(g, {amount.x, amount.y, 0}, p);
}

void UIController::ShakePosition(GameObject* g) { ShakePosition(g, {0.2f, 0}, 0.2f, 0); }

void UIController::ShakeRotation(GameObject* g) { ShakePosition(g); }

void UIController::fly(GameObject* g) {
    if (!g) return;
    TweenParams p;
    p.time = Random::rangeFloat(0.5f, 1.f);
    p.ease = Ease::EaseOutBack;
    Tweens::moveTo(g, transform().position() + Vector3(300, 0, 0), p);
}

void UIController::Jump1(GameObject* g, Vector3 destination, float maxOffset, float time, int type,
                         std::function<void()> e, float delayTime, bool isDontDestroy) {
    if (!g) return;
    // Every flight starts from 0; a stopped one stays where it is, neither placed nor destroyed.
    activeJumpCoroutine1.stop();
    JumpProgress1 = 0;
    isStartJump1 = true;
    activeJumpCoroutine1 =
        startRoutine(jumpRoutine(Weak<GameObject>(g), destination, maxOffset, time, type, std::move(e), delayTime, isDontDestroy));
}

Routine UIController::jumpRoutine(Weak<GameObject> g, Vector3 destination, float maxOffset, float time, int type,
                                  std::function<void()> e, float delayTime, bool isDontDestroy) {
    co_await seconds(delayTime);
    if (!g) co_return;
    const Vector3 start = g->transform().position();
    constexpr float pi = 3.14159265f;
    while (JumpProgress1 <= 1) {
        if (!g) co_return;
        // The rate climbs from 1/time at the start to 2/time at the end, so a flight takes about
        // 0.61 of time: with time = 1 it lands after roughly 0.61 s. The floor of 1e-4 keeps a
        // zero time from dividing by zero.
        JumpProgress1 += Time::deltaTime * (std::sqrt(std::max(0.f, JumpProgress1)) + 1) / std::max(time, 1e-4f);
        const float p = std::clamp(JumpProgress1, 0.f, 1.f);
        // The last step can push progress past 1, where the sine turns negative; for a positive
        // maxOffset the max keeps the arc from bending to the other side.
        const float h = std::max(std::sin(JumpProgress1 * pi) * maxOffset, 0.f);
        const Vector3 line = start + (destination - start) * p;
        const Vector3 previous = g->transform().position();
        Vector3 next = line;
        if (type != 0) {
            next = destination.x < start.x ? line + Vector3(h, 0, 0) : line - Vector3(h, 0, 0);
            g->transform().setPosition(next);
        } else {
            next = destination.y < start.y ? line - Vector3(0, h, 0) : line + Vector3(0, h, 0);
            g->transform().setPosition(next);
            // Points the object's up axis along its travel: a step straight up gives atan2 = -90
            // and so 0 degrees, a step to the right gives 180 + 90 = 270. A step of zero length
            // keeps the last angle.
            const Vector2 v{previous.x - next.x, previous.y - next.y};
            if (v.x != 0 || v.y != 0)
                g->transform().localEulerAngles = {0, 0, std::atan2(v.y, v.x) * 180.f / pi + 90.f};
        }
        co_await nextFrame();
    }
    isStartJump1 = false;
    if (!g) co_return;
    g->transform().setPosition(destination);
    if (!isDontDestroy) GameObject::destroy(g.get());
    // Runs after the object may have been given up for destruction, so e must not rely on it; if
    // the object vanished during the flight, e is not called at all.
    if (e) e();
}

Routine UIController::delayCountNumber(float timeDelay, Text* t, int start, int finish, int count,
                                       std::function<void()> e, std::function<void()> delayEvent) {
    if (count <= 0) {
        Log::error("delayCountNumber: count must be positive");
        co_return;
    }
    Weak<Component> text = t ? t->weak() : Weak<Component>();
    if (t) t->text = std::to_string(start);
    // Whole-number division: 0 to 10 in 3 steps shows 0, 3, 6, and the write after the loop brings
    // the exact 10. If the distance is smaller than count, the step is 0 and start stands until
    // then.
    const int step = (finish - start) / count;
    for (int k = 0; k < count; ++k) {
        if (text) t->text = std::to_string(start + k * step);
        if (delayEvent) delayEvent();
        co_await seconds(timeDelay);
    }
    if (text) t->text = std::to_string(finish);
    if (e) e();
}
