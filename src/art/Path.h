#pragma once
#include <vector>

#include "platform/core/Vector.h"

/// A shape as closed contours of points in pixels (x right, y down). Filled with the
/// non-zero rule unless `evenOdd` is set, so a contour inside another with the same
/// winding adds nothing, and a reversed one (or even-odd) cuts a hole.
struct Path {
    using Contour = std::vector<Vector2>;
    std::vector<Contour> contours;
    bool evenOdd = false;

    Path() = default;
    explicit Path(Contour c) { contours.push_back(std::move(c)); }

    Path& add(const Path& other);
    Path translated(Vector2 by) const;
    /// Scaled about `centre` by (sx, sy).
    Path scaled(Vector2 centre, float sx, float sy) const;
    Path rotated(Vector2 centre, float degrees) const;
    /// The same outline with every contour's direction reversed (cuts a hole under non-zero).
    Path reversed() const;

    // Builders. Angles in degrees, 0 = pointing right, counting clockwise on screen (y down).
    static Path rect(float x, float y, float w, float h);
    static Path roundedRect(float x, float y, float w, float h, float radius);
    /// A polygon whose corners are rounded by `radius` (clamped to half the shorter adjacent edge).
    static Path roundedPolygon(const std::vector<Vector2>& corners, float radius);
    static Path polygon(const std::vector<Vector2>& corners);
    static Path circle(Vector2 centre, float r);
    static Path ellipse(Vector2 centre, float rx, float ry);
    /// Ring between two radii (even-odd).
    static Path ring(Vector2 centre, float rInner, float rOuter);
    /// Regular polygon with `sides` corners on radius r, first corner at `rotation`.
    static Path regular(Vector2 centre, int sides, float r, float rotation);
    /// Star with `points` tips on rOuter and valleys on rInner, first tip at `rotation`.
    static Path star(Vector2 centre, int points, float rOuter, float rInner, float rotation);
    /// Circular arc band (a thick arc) from angle a0 to a1.
    static Path arcBand(Vector2 centre, float rInner, float rOuter, float a0, float a1);
};
