#pragma once
#include "platform/core/Component.h"

/// Makes its object's rectangle a raycast target that takes presses and does nothing with them,
/// so whatever is drawn below (buttons, the board) gets no press while it is active.
/// Put it on a full-screen object of a canvas drawn over the others.
class InputBlocker : public Component {};
