#pragma once
#include "platform/core/Vector.h"

/// Colours of the bricks on the dark board. The brick pictures are neutral greys multiplied by
/// these tints; low numbers are cool (green, teal, blue), high numbers warm (magenta, red,
/// orange, gold), blended between anchors at the powers of two so neighbours stay apart.
class BrickTint {
public:
    BrickTint() = delete;
    /// Tint for a brick number; numbers below 1 take the lowest colour.
    static Color forNumber(int value);
    /// Whether a brick type (IDBricks value) is tinted by its number; bombs, electric, shadow,
    /// bullet and fan bricks keep their own colours.
    static bool tinted(int type);
    /// The colour shown for the frames of a hit: `base` pushed towards white.
    static Color flash(Color base);
};
