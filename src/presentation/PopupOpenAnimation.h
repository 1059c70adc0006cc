#pragma once
#include "platform/Behaviour.h"

/// Plays the hub's popupScale on its object each time the object is shown, so panels opened by
/// plain setActive (end panels, the continue offer, the pause popup) still grow in.
class PopupOpenAnimation : public Behaviour {
public:
    void onEnable() override;
};
