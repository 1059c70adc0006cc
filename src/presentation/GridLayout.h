#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"

/// Lays the active children among `count` of its object's children from index `first` out in a
/// grid of `columns` around `origin`, each row centred, so rows shown and hidden by code never
/// leave holes. Positions are canvas reference pixels (RectTransform anchoredPosition); runs each
/// lateUpdate, before drawing.
class GridLayout : public Behaviour {
public:
    Vector2 cell{240, 240};  ///< pitch between neighbours
    int columns = 3;
    int first = 0;
    int count = 3;           ///< children outside first..first+count-1 are left alone
    Vector2 origin;

    void onEnable() override { arrange(); }
    void lateUpdate() override { arrange(); }
    void arrange();
};
