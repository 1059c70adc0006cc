/*
 * Derives the canvas scale from the width and height ratios, and the canvas size by dividing the
 * screen by that scale.
 */
#include "platform/render/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Canvas.h"

float CanvasScaler::scaleFactor(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    float m = std::clamp(match, 0.f, 1.f);
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    // A 2160x1920 screen against 1080x1920 has logs 1 and 0; match 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

float CanvasScaler::scaleFactor(const Canvas& canvas, Vector2 screen) {
    return scaleFactor(screen, canvas.referenceResolution, canvas.matchWidthOrHeight);
}

Vector2 CanvasScaler::canvasSize(const Canvas& canvas, Vector2 screen) {
    return screen / scaleFactor(canvas, screen);
}
