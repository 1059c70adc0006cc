#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Weak.h"

class GameObject;

/// Closes the hole a hidden child leaves in a vertical panel. While `watched` (a child of this
/// object) is hidden, the other children above it move down and those below it move up by half of
/// `gap`, and the panel itself (its RectTransform height) shrinks by `gap`; shown again, all goes
/// back. Checked each lateUpdate, so whoever hides the child needs to know nothing of the layout.
class GapCollapse : public Behaviour {
public:
    Weak<GameObject> watched;
    float gap = 0;  ///< reference pixels the child takes up with its spacing

    void onEnable() override { lateUpdate(); }
    void lateUpdate() override;

private:
    void shift(float sign);
    bool collapsed = false;
};
