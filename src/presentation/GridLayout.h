#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"

/// Lays the active children among the first `count` of its object out in a grid of `columns`,
/// each row centred, so rows shown and hidden by code never leave holes. Positions are canvas
/// reference pixels (RectTransform anchoredPosition); runs each lateUpdate, before drawing.
class GridLayout : public Behaviour {
public:
    Vector2 cell{240, 240};  ///< pitch between neighbours
    int columns = 3;
    int count = 3;           ///< children after these (titles, buttons) are left alone

    void onEnable() override { arrange(); }
    void lateUpdate() override { arrange(); }
    void arrange();
};
