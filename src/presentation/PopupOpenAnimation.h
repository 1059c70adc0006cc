#pragma once
#include "platform/core/Behaviour.h"

/// Plays one of the hub's popup openers on its object each time the object is shown, so panels
/// opened by plain setActive (end panels, the continue offer, the pause popup, the spin wheels)
/// still grow in. Without a live UIController nothing plays and the panel shows at its scale.
class PopupOpenAnimation : public Behaviour {
public:
    /// Which opener: popupScale, popupScaleHorizontal, popupScaleVertical or popupScalePause.
    enum class Kind { Scale, Horizontal, Vertical, Pause };
    Kind kind = Kind::Scale;

    void onEnable() override;
};
