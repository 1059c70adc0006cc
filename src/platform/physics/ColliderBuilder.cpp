/*
 * Converts local shapes into fixtures on one body, appending each new fixture to the caller's
 * list. Points get the collider's offset first and the matrix second, so the offset scales and
 * turns with the object. Polygons are then cleaned, wound counter-clockwise and checked for area
 * and convexity before addConvex hands them to Box2D. A shape that fails a check is logged and
 * adds no fixture.
 */
#include "platform/physics/ColliderBuilder.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
float cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

ColliderBuilder::ColliderBuilder(b2Body* body, const Collider2D& collider, const Affine2D& toBody,
                                 std::vector<b2Fixture*>& out)
    : body(body), collider(collider), toBody(toBody), out(out) {}

static b2FixtureDef fixtureDef(const Collider2D& c, const b2Shape* shape, int layer) {
    b2FixtureDef def;
    def.shape = shape;
    def.friction = c.material().friction;
    def.restitution = c.material().restitution;
    def.restitutionThreshold = c.material().restitutionThreshold;
    def.density = c.density();
    def.isSensor = c.isTrigger();
    // The contact listener and other readers get this back as a plain integer, so it must be the
    // address of the Collider2D base.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // The layer rides in the fixture (the world's own filter is replaced, so the group is ours):
    // the pair filter then reads no component.
    def.filter.groupIndex = static_cast<int16_t>(layer);
    return def;
}

void ColliderBuilder::addCircle(Vector2 centre, float radius) {
    // These lengths are the x and y scale with the rotation taken out. Scales 2 and 3 turn a
    // radius of 0.5 into 1.5.
    float sx = std::hypot(toBody.a, toBody.b), sy = std::hypot(toBody.c, toBody.d);
    float r = std::fabs(radius) * std::max(sx, sy);
    // Written as a negated test so that a NaN radius is refused too.
    if (!(r > b2_linearSlop)) {
        Log::error("Collider on '" + collider.gameObject()->name() + "': circle too small, skipped");
        return;
    }
    b2CircleShape shape;
    Vector2 p = toBody.apply(centre + collider.offset());
    shape.m_p.Set(p.x, p.y);
    shape.m_radius = r;
    // The layer comes from builtLayer, not from the object, so builtLayer must be current before
    // shapes are added. CreateFixture clones the shape, which may therefore live on the stack.
    b2FixtureDef def = fixtureDef(collider, &shape, collider.builtLayer);
    out.push_back(body->CreateFixture(&def));
}

void ColliderBuilder::addPolygon(const std::vector<Vector2>& points) {
    std::vector<Vector2> pts;
    pts.reserve(points.size());
    for (Vector2 p : points) {
        Vector2 q = toBody.apply(p + collider.offset());
        // Box2D welds points closer than half the slop; drop them here so the checks below see
        // what Box2D would build.
        if (pts.empty() || (q - pts.back()).sqrMagnitude() > 0.25f * b2_linearSlop * b2_linearSlop) pts.push_back(q);
    }
    // The loop above compares neighbours in list order; this drops trailing points that coincide
    // with the first, as in an outline that repeats its start to close itself.
    while (pts.size() > 1 && (pts.front() - pts.back()).sqrMagnitude() <= 0.25f * b2_linearSlop * b2_linearSlop)
        pts.pop_back();
    const std::string where = "Collider on '" + collider.gameObject()->name() + "': ";
    if (pts.size() < 3) {
        Log::error(where + "polygon needs three distinct points, skipped");
        return;
    }
    float area = 0;
    // The sum is twice the signed area, positive for counter-clockwise points. Reversing the
    // points does not change `area` itself, hence the fabs below.
    for (std::size_t i = 0; i < pts.size(); ++i) area += cross(pts[i], pts[(i + 1) % pts.size()]);
    if (area < 0) std::reverse(pts.begin(), pts.end());
    if (std::fabs(area) * 0.5f < b2_linearSlop * b2_linearSlop) {
        Log::error(where + "polygon has no area, skipped");
        return;
    }
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 e1 = pts[(i + 1) % n] - pts[i], e2 = pts[(i + 2) % n] - pts[(i + 1) % n];
        // With counter-clockwise order a right turn means a dent. The small tolerance lets
        // collinear points through despite rounding.
        if (cross(e1, e2) < -1e-6f) {
            Log::error(where + "polygon is not convex (give it as convex pieces), skipped");
            return;
        }
    }
    // Box2D takes at most b2_maxPolygonVertices: split a larger convex outline into a fan.
    if (static_cast<int>(n) <= b2_maxPolygonVertices) {
        addConvex(pts.data(), static_cast<int>(n));
        return;
    }
    Vector2 piece[b2_maxPolygonVertices];
    // Each piece starts at point 0 and repeats the last point of the piece before, so neighbours
    // share an edge. With a limit of 8 and n = 10, the pieces are 0 to 7, then 0, 7, 8, 9.
    for (std::size_t start = 1; start + 1 < n; start += b2_maxPolygonVertices - 2) {
        int count = 0;
        piece[count++] = pts[0];
        for (std::size_t k = start; k < n && count < b2_maxPolygonVertices; ++k) piece[count++] = pts[k];
        addConvex(piece, count);
    }
}

// Expects 3 to b2_maxPolygonVertices points in counter-clockwise order; a clockwise piece has
// negative area and is skipped like a degenerate one.
void ColliderBuilder::addConvex(const Vector2* points, int count) {
    b2Vec2 v[b2_maxPolygonVertices];
    for (int i = 0; i < count; ++i) v[i].Set(points[i].x, points[i].y);
    float area = 0;
    for (int i = 0; i < count; ++i) area += cross(points[i], points[(i + 1) % count]);
    // Box2D turns a hull that collapses into a unit box; never let it get one.
    if (area * 0.5f < b2_linearSlop * b2_linearSlop) {
        Log::error("Collider on '" + collider.gameObject()->name() + "': degenerate polygon piece, skipped");
        return;
    }
    b2PolygonShape shape;
    shape.Set(v, count);
    b2FixtureDef def = fixtureDef(collider, &shape, collider.builtLayer);
    out.push_back(body->CreateFixture(&def));
}
