/*
 * Stores a collider's outline as convex pieces and hands each one to the ColliderBuilder when
 * fixtures are built. The static helpers only compute corner lists, which take effect once passed
 * to setPieces.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <cmath>
#include <numbers>

#include "platform/physics/ColliderBuilder.h"

namespace {
Vector2 onCircle(float radius, float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180.f;
    return {radius * std::cos(r), radius * std::sin(r)};
}
}  // namespace

void PolygonCollider2D::setPieces(std::vector<Piece> value) {
    pieceList = std::move(value);
    shapeChanged();
}

// Fewer than three sides gives an empty piece. Four sides starting at 90 degrees put corners at
// 90, 180, 270 and 360.
PolygonCollider2D::Piece PolygonCollider2D::regularPolygon(int sides, float radius, float startDegrees) {
    Piece out;
    if (sides < 3) return out;
    out.reserve(static_cast<std::size_t>(sides));
    for (int i = 0; i < sides; ++i) out.push_back(onCircle(radius, startDegrees + 360.f * static_cast<float>(i) / static_cast<float>(sides)));
    return out;
}

std::vector<PolygonCollider2D::Piece> PolygonCollider2D::star(int points, float outerRadius, float innerRadius,
                                                              float startDegrees) {
    std::vector<Piece> out;
    if (points < 3) return out;
    const float step = 360.f / static_cast<float>(points);
    // Notches sit half-way between tips; they outline the convex inner polygon.
    Piece inner = regularPolygon(points, innerRadius, startDegrees + step * 0.5f);
    for (int i = 0; i < points; ++i) {
        // Tip i lies between notches i - 1 and i, wrapping at the first. With five points from 90
        // degrees, tip 0 uses notch 4 at 54 degrees and notch 0 at 126.
        Vector2 before = inner[static_cast<std::size_t>((i + points - 1) % points)];
        Vector2 after = inner[static_cast<std::size_t>(i)];
        out.push_back({before, onCircle(outerRadius, startDegrees + step * static_cast<float>(i)), after});
    }
    // Moved only after the loop, which still reads the notches from it.
    out.push_back(std::move(inner));
    return out;
}

void PolygonCollider2D::addShapes(ColliderBuilder& builder) const {
    for (const Piece& p : pieceList) builder.addPolygon(p);
}
