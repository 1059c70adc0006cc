#include "modes/BallBonus.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

Vector2 BallBonus::corrected(Vector2 v, float z) {
    const float m = v.magnitude();
    const float a = std::fabs(std::atan2(v.y, v.x) * 180.f / std::numbers::pi_v<float>);
    Vector2 out = v;
    if (a < 2.f || (a > 178.f && a < 182.f)) out = v - Vector2{0, nudge};
    else if (std::fabs(a - 90.f) < 2.f) out = z < 0 ? v + Vector2{nudge, 0} : v - Vector2{nudge, 0};
    else return v;
    // The push turns the ball; its speed stays what the launch gave it.
    const float n = out.magnitude();
    return n > 0 ? out * (m / n) : v;
}

void BallBonus::correctFlight(Vector2 v, float) {
    const Vector2 c = corrected(v, transform().position().z);
    if (body && (c.x != v.x || c.y != v.y)) body->setVelocity(c);
}
