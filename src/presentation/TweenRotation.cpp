/*
 * Blends each angle separately, so 0 to 350 turns 350 degrees.
 */
#include "presentation/TweenRotation.h"

#include "platform/core/GameObject.h"

void TweenRotation::applyAt(float t) { gameObject()->transform().localEulerAngles = from + (to - from) * t; }
