#pragma once
#include "platform/core/Behaviour.h"

/// Keeps its object upright (world rotation 0) however its parents turn: labels on a wheel stay
/// readable while the wheel spins. Runs in lateUpdate, after the turn of the frame.
class KeepUpright : public Behaviour {
public:
    void lateUpdate() override;
};
