#pragma once
#include "platform/core/Vector.h"

/// What a filled or stroked shape is coloured with: a solid colour or a two-stop gradient.
/// Points are in pixels of the target image (x right, y down).
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color from = Color::white();  ///< solid colour, or the gradient's colour at p0 / the centre
    Color to = Color::white();    ///< the gradient's colour at p1 / the radius
    Vector2 p0{};                 ///< linear start, or radial centre
    Vector2 p1{};                 ///< linear end
    float radius = 1;             ///< radial: distance at which `to` is reached

    static Paint solid(Color c) { return {Kind::Solid, c, c, {}, {}, 1}; }
    static Paint linear(Vector2 a, Color ca, Vector2 b, Color cb) { return {Kind::Linear, ca, cb, a, b, 1}; }
    /// Top-to-bottom gradient between rows y0 and y1.
    static Paint vertical(float y0, Color top, float y1, Color bottom) { return linear({0, y0}, top, {0, y1}, bottom); }
    static Paint radial(Vector2 centre, float r, Color inner, Color outer) { return {Kind::Radial, inner, outer, centre, {}, r}; }

    /// Colour at a pixel centre; gradients clamp beyond their ends.
    Color at(float x, float y) const;
};
