#pragma once
#include "platform/core/Vector.h"

class Canvas;

/// The canvas scaler's maths: how many screen pixels one canvas reference pixel takes.
/// Width and height ratios are blended in log2 space by `match` (0 = fit width, 1 = fit height),
/// so a blend of 0.5 on a screen twice as wide as tall lands on their geometric mean.
class CanvasScaler {
public:
    /// Screen pixels per reference pixel; 1 when the screen or the reference has no area.
    static float scaleFactor(Vector2 screenPixels, Vector2 referenceResolution, float match);
    static float scaleFactor(const Canvas& canvas, Vector2 screenPixels);
    /// The canvas rectangle in reference pixels (screen size divided by the scale factor).
    static Vector2 canvasSize(const Canvas& canvas, Vector2 screenPixels);
};
