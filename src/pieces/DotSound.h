#pragma once
#include "platform/core/Behaviour.h"

/// A tick trigger: every collider tagged "DotSound" that enters it plays the sound "Spin".
class DotSound : public Behaviour {
public:
    void onTriggerEnter2D(Collider2D* other) override;
};
