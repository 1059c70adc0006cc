#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

/// One or more convex pieces in the object's local units (each shifted by the offset). A concave
/// outline must be given as convex pieces; the helpers build common ones.
class PolygonCollider2D : public Collider2D {
public:
    using Piece = std::vector<Vector2>;

    const std::vector<Piece>& pieces() const { return pieceList; }
    /// Replaces the shape. Each piece is convex, at least three points, either winding.
    void setPieces(std::vector<Piece> value);
    /// A single convex piece.
    void setPoints(Piece points) { setPieces({std::move(points)}); }

    /// A regular polygon with `sides` corners on a circle of `radius`; the first corner at
    /// `startDegrees` from +x, counter-clockwise.
    static Piece regularPolygon(int sides, float radius, float startDegrees = 90.f);
    /// A star of `points` tips as convex pieces: the inner polygon plus one triangle per tip.
    /// Tips lie at `outerRadius`, the notches at `innerRadius`; the first tip at `startDegrees`.
    static std::vector<Piece> star(int points, float outerRadius, float innerRadius, float startDegrees = 90.f);

protected:
    void addShapes(ColliderBuilder& builder) const override;

private:
    std::vector<Piece> pieceList{regularPolygon(3, 0.5f)};
};
