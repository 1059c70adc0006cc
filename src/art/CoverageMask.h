#pragma once
#include <vector>

#include "art/Path.h"

/// How much of each pixel a shape covers, 0..1, the size of the image it is painted on.
/// Masks are built once per shape and combined (union, intersection, difference) before
/// one composite, which keeps seams out of shapes drawn from several pieces.
class CoverageMask {
public:
    CoverageMask() = default;
    CoverageMask(int w, int h) : width(w), height(h), values(static_cast<std::size_t>(w) * h, 0.f) {}

    /// Anti-aliased fill: exact horizontal coverage on 8 sub-scanlines per pixel row.
    static CoverageMask fill(int w, int h, const Path& path);
    /// Band of `thickness` pixels centred on every contour edge (round joins and caps).
    static CoverageMask stroke(int w, int h, const Path& path, float thickness, bool closed = true);
    /// Thick segment with round caps.
    static CoverageMask line(int w, int h, Vector2 a, Vector2 b, float thickness);

    float at(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }
    float& at(int x, int y) { return values[static_cast<std::size_t>(y) * width + x]; }

    CoverageMask& unite(const CoverageMask& o);      ///< max
    CoverageMask& intersect(const CoverageMask& o);  ///< product
    CoverageMask& subtract(const CoverageMask& o);   ///< this * (1 - o)
    CoverageMask& scale(float factor);               ///< multiply then clamp to 0..1
    /// Box blur repeated three times (close to a Gaussian of sigma ~ radius / 1.7).
    CoverageMask& blur(int radius);
    /// Moved by whole pixels; what enters from outside is empty.
    CoverageMask shifted(int dx, int dy) const;

    int width = 0;
    int height = 0;
    std::vector<float> values;
};
