/*
 * Evaluates a paint at a point, by projecting it onto the gradient's axis or measuring its
 * distance from the centre; mix clamps the result to the end colours.
 */
#include "art/Paint.h"

#include <algorithm>
#include <cmath>

namespace {
Color mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

Color Paint::at(float x, float y) const {
    switch (kind) {
        case Kind::Solid: return from;
        case Kind::Linear: {
            Vector2 d = p1 - p0;
            float len2 = d.sqrMagnitude();
            // Coincident end points give no direction and would divide by zero.
            if (len2 < 1e-6f) return from;
            return mix(from, to, Vector2::dot(Vector2{x, y} - p0, d) / len2);
        }
        case Kind::Radial: {
            float dist = Vector2::distance({x, y}, p0);
            return mix(from, to, radius > 1e-6f ? dist / radius : 1.f);
        }
    }
    return from;
}
