#pragma once
#include "platform/render/Sprite.h"

/// Shrinks pictures for drawing at their on-screen size. Each output pixel averages the source
/// area it covers (partial pixels weighted by their share), in premultiplied alpha so transparent
/// texels add no colour to soft edges.
class PixelScaler {
public:
    /// `source` at `width` x `height` (each clamped to 1..its source size); a copy when the size
    /// is the source's own.
    static PixelImage downscale(const PixelImage& source, int width, int height);
    /// `source` turned by `radians` clockwise on screen (rows run down) about its centre, sampled
    /// bilinearly in premultiplied alpha, on the smallest canvas that holds it (odd sizes stay
    /// odd, even stay even, so the centre stays on the same pixel grid).
    static PixelImage turn(const PixelImage& source, float radians);
};
