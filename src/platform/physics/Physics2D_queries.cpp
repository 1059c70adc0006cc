// Physics2D: the circle cast. Box2D 2.4 has no world shape cast, so the swept box is queried and
// each candidate fixture is cast against with b2ShapeCast.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"

namespace {
class Collect : public b2QueryCallback {
public:
    explicit Collect(std::vector<b2Fixture*>& out) : out(out) {}
    bool ReportFixture(b2Fixture* f) override {
        out.push_back(f);
        return true;
    }

private:
    std::vector<b2Fixture*>& out;
};

Vector2 toVector(b2Vec2 v) { return {v.x, v.y}; }

struct Candidate {
    float lambda = 2;
    Vector2 normal;
};

// Unit vector from the shape's nearest point toward `centre`; zero when the centre is inside.
Vector2 awayFrom(const b2DistanceProxy& shape, const b2Transform& xfShape, const b2DistanceProxy& ball,
                 b2Vec2 centre) {
    b2DistanceInput in;
    in.proxyA = shape;
    in.proxyB = ball;
    in.transformA = xfShape;
    in.transformB = b2Transform(centre, b2Rot(0));
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput d;
    b2Distance(&d, &cache, &in);
    if (d.distance <= b2_epsilon) return {};
    return toVector((1.f / d.distance) * (d.pointB - d.pointA));
}

// The circle at the origin already overlaps the shape (deeper than Box2D's contact slop).
bool startOverlap(const b2DistanceProxy& shape, const b2Transform& xfShape, const b2DistanceProxy& ball,
                  const b2Transform& xfBall, float radius, Vector2 direction, Candidate& out) {
    b2DistanceInput in;
    in.proxyA = shape;
    in.proxyB = ball;
    in.transformA = xfShape;
    in.transformB = xfBall;
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput d;
    b2Distance(&d, &cache, &in);
    // A polygon's outline is its core (the skin is Box2D's own margin); a circle's is its radius.
    float surface = shape.m_count == 1 ? shape.m_radius : 0.f;
    if (d.distance >= surface + radius - b2_linearSlop) return false;
    out.lambda = 0;
    if (d.distance > b2_epsilon) {
        out.normal = toVector((1.f / d.distance) * (d.pointB - d.pointA));
    } else {
        // The centre sits inside the shape: no side is nearer than another.
        out.normal = direction == Vector2{} ? Vector2{0, 1} : -direction;
    }
    return true;
}
// The earliest fraction of the sweep at which the circle can touch the fixture: where the centre's
// path enters the fixture's box grown by the circle and a little more than Box2D's skin tolerance.
// 0 when it starts inside; above 1 when it never enters. The box is the one the broad phase keeps,
// which holds the shape wherever it is (a moving body's covers its whole last step): a bound, not
// the exact touch, and free to read.
float sweepEntry(const b2Fixture& fixture, b2Vec2 origin, b2Vec2 translation, float radius) {
    const b2AABB& box = fixture.GetAABB(0);
    const float grow = radius + 4.f * b2_linearSlop;
    const float lo[2] = {box.lowerBound.x - grow, box.lowerBound.y - grow};
    const float hi[2] = {box.upperBound.x + grow, box.upperBound.y + grow};
    const float o[2] = {origin.x, origin.y}, d[2] = {translation.x, translation.y};
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return 2;
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis], t1 = (hi[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return 2;
    }
    // The bound is only used to skip work, so it is lowered a hair against rounding.
    return std::max(0.f, enter - 1e-4f);
}
}  // namespace

std::optional<RaycastHit2D> Physics2D::circleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                                  LayerMask mask, bool includeTriggers) const {
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(radius)) return std::nullopt;
    radius = std::max(radius, 0.f);
    Vector2 dir = direction.normalized();
    if (!(distance > 0) || dir == Vector2{}) distance = 0;  // also catches NaN
    distance = std::min(distance, maxCastDistance);
    Vector2 end = origin + dir * distance;

    b2AABB box;
    float pad = radius + b2_linearSlop;
    box.lowerBound.Set(std::min(origin.x, end.x) - pad, std::min(origin.y, end.y) - pad);
    box.upperBound.Set(std::max(origin.x, end.x) + pad, std::max(origin.y, end.y) + pad);
    queryScratch.clear();
    Collect collect(queryScratch);
    world->QueryAABB(&collect, box);

    b2CircleShape ballShape;
    ballShape.m_radius = radius;
    b2DistanceProxy ball;
    ball.Set(&ballShape, 0);
    b2Transform xfBall(b2Vec2(origin.x, origin.y), b2Rot(0));
    b2Vec2 translation(dir.x * distance, dir.y * distance);

    // Nearest candidates first, and none whose earliest possible touch comes after the best hit so
    // far. Ties keep the query's order, so the answer is the one a plain loop over it gives.
    castOrder.clear();
    for (std::size_t i = 0; i < queryScratch.size(); ++i) {
        b2Fixture* f = queryScratch[i];
        if (f->IsSensor() && !includeTriggers) continue;
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        if ((layerBit(c->gameObject()->layer) & mask) == 0) continue;
        const float entry = sweepEntry(*f, xfBall.p, translation, radius);
        if (entry <= 1) castOrder.push_back({entry, i});
    }
    std::sort(castOrder.begin(), castOrder.end());

    Candidate best;
    b2Fixture* bestFixture = nullptr;
    std::size_t bestIndex = 0;
    for (const auto& [entry, index] : castOrder) {
        if (bestFixture && entry > best.lambda) break;
        b2Fixture* f = queryScratch[index];
        b2DistanceProxy shape;
        shape.Set(f->GetShape(), 0);
        const b2Transform& xfShape = f->GetBody()->GetTransform();

        Candidate hit;
        if (!startOverlap(shape, xfShape, ball, xfBall, radius, dir, hit)) {
            if (distance <= 0) continue;
            b2ShapeCastInput in;
            in.proxyA = shape;
            in.proxyB = ball;
            in.transformA = xfShape;
            in.transformB = xfBall;
            in.translationB = translation;
            b2ShapeCastOutput out;
            if (!b2ShapeCast(&out, &in)) continue;
            hit.lambda = out.lambda;
            hit.normal = toVector(out.normal);
            if (hit.normal == Vector2{}) {
                // Box2D leaves the normal zero when the cast starts touching.
                b2Vec2 at = xfBall.p + hit.lambda * translation;
                hit.normal = awayFrom(shape, xfShape, ball, at);
            }
            // Touching at the start: a hit only when moving into the surface.
            if (hit.normal == Vector2{} || (hit.lambda == 0 && Vector2::dot(hit.normal, dir) >= 0)) continue;
        }
        if (hit.lambda < best.lambda || (bestFixture && hit.lambda == best.lambda && index < bestIndex)) {
            best = hit;
            bestFixture = f;
            bestIndex = index;
        }
    }
    if (!bestFixture) return std::nullopt;

    RaycastHit2D result;
    result.collider = reinterpret_cast<Collider2D*>(bestFixture->GetUserData().pointer);
    result.fraction = best.lambda;
    result.distance = best.lambda * distance;
    result.centroid = origin + dir * result.distance;
    result.normal = best.normal.normalized();
    // Box2D reports its point on the polygon skin, 0.01 off the outline; the circle's own
    // touching point is exact.
    result.point = result.centroid - result.normal * radius;
    return result;
}
