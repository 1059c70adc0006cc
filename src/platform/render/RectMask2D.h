#pragma once
#include "platform/core/Component.h"

/// Clips the drawing and the pointer hits of its object's descendants to its rectangle
/// (the screen-aligned bounds of it when the rectangle is turned). Used by scroll views.
class RectMask2D : public Component {};
