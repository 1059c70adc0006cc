/*
 * Blends local scale unclamped, so an overshooting ease briefly passes `to`.
 */
#include "presentation/TweenScale.h"

#include "platform/core/GameObject.h"

void TweenScale::applyAt(float t) { gameObject()->transform().localScale = from + (to - from) * t; }
