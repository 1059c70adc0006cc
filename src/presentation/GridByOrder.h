#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"

/// Places the children of its object on a grid by their order among siblings (left to right, top
/// row first), every frame, so reordering the children is enough to move them. Positions are
/// canvas pixels from the object's centre.
class GridByOrder : public Behaviour {
public:
    int columns = 3;
    Vector2 cell{300, 300};  ///< distance between two neighbours' centres

    void lateUpdate() override;
    /// Applies the layout now (builders call it so the first frame is right).
    void layout();
};
