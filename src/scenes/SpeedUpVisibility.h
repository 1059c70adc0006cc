#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Weak.h"

class GameObject;

/// Shows the speed-up button only while it can act: a volley is in flight, the level goes on and
/// the volley has not been sped up yet (by the button or by its own timer). Lives on the button's parent, since a
/// hidden object's own behaviours do not run.
class SpeedUpVisibility : public Behaviour {
public:
    Weak<GameObject> button;
    void update() override;
};
