#include "pieces/SkillsGun.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
constexpr float pi = std::numbers::pi_v<float>;
constexpr float minTime = 1e-4f;

Vector3 lerpClamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }

void arrive(const SkillsGun::Arrival& e) {
    if (!e) return;
    Log::guarded("gun skill arrival", e);
}
}  // namespace

float SkillsGun::jumpStep(float p, float dt, float time) {
    return p + dt * (std::sqrt(std::max(p, 0.f)) + 1.f) / std::max(time, minTime);
}

float SkillsGun::throwStep(float p, float dt, float time) {
    const float rate = p <= 0.5f ? p * p + 1.f : std::sqrt(p - 0.5f) + 1.f;
    return p + dt * rate / std::max(time, minTime);
}

float SkillsGun::throwSwell(float p, float maxOffset) {
    return p < 0.5f ? 1.f + 2.f * maxOffset * p : 1.f + maxOffset - 2.f * maxOffset * (p - 0.5f);
}

float SkillsGun::jumpBulge(float p, float maxOffset) { return std::max(std::sin(p * pi) * maxOffset, 0.f); }

void SkillsGun::Jump(GameObject* target, Vector3 destination, float maxOffset, float time, int type, Arrival e,
                     float delayTime, bool isDontDestroy) {
    if (!target) return;
    activeJumpCoroutine.stop();
    // Every flight starts from the beginning, also on a component whose last flight has ended.
    jumpProgress = 0;
    isStartJump = true;
    activeJumpCoroutine = startRoutine(
        jumpRoutine(Weak<GameObject>(target), destination, maxOffset, time, type, std::move(e), delayTime, isDontDestroy));
}

Routine SkillsGun::jumpRoutine(Weak<GameObject> target, Vector3 destination, float maxOffset, float time, int type,
                               Arrival e, float delayTime, bool isDontDestroy) {
    co_await seconds(delayTime);
    if (!target) co_return;
    const Vector3 start = target->transform().position();
    while (jumpProgress <= 1.f) {
        jumpProgress = jumpStep(jumpProgress, Time::deltaTime, time);
        const float off = jumpBulge(jumpProgress, maxOffset);
        const Vector3 base = lerpClamped(start, destination, jumpProgress);
        Vector3 next;
        if (type != 0)
            next = destination.x < start.x ? base + Vector3(off, 0, 0) : base - Vector3(off, 0, 0);
        else
            next = destination.y < start.y ? base - Vector3(0, off, 0) : base + Vector3(0, off, 0);
        Transform& t = target->transform();
        const Vector3 previous = t.position();
        t.setPosition(next);
        const Vector2 back{previous.x - next.x, previous.y - next.y};
        if (back.sqrMagnitude() > 0) t.localEulerAngles = {0, 0, std::atan2(back.y, back.x) * 180.f / pi + 90.f};
        co_await nextFrame();
        if (!target) co_return;
    }
    isStartJump = false;
    target->transform().setPosition(destination);
    arrive(e);
    if (!isDontDestroy)
        if (GameObject* g = target.get()) GameObject::destroy(g);
}

void SkillsGun::Throw(GameObject* target, Vector3 destination, float maxOffset, float time, Arrival e) {
    if (!target) return;
    activeThrowCoroutine.stop();
    throwProgress = 0;
    isStartThrow = true;
    activeThrowCoroutine = startRoutine(throwRoutine(Weak<GameObject>(target), destination, maxOffset, time, std::move(e)));
}

Routine SkillsGun::throwRoutine(Weak<GameObject> target, Vector3 destination, float maxOffset, float time, Arrival e) {
    const Vector3 start = target->transform().position();
    const Vector3 s0 = target->transform().localScale;
    while (throwProgress <= 1.f) {
        throwProgress = throwStep(throwProgress, Time::deltaTime, time);
        Transform& t = target->transform();
        t.setPosition(lerpClamped(start, destination, throwProgress));
        t.localScale = s0 * throwSwell(throwProgress, maxOffset);
        co_await nextFrame();
        if (!target) co_return;
    }
    target->transform().localScale = s0;
    isStartThrow = false;
    target->transform().setPosition(destination);
    arrive(e);
    if (GameObject* g = target.get()) GameObject::destroy(g);
}
