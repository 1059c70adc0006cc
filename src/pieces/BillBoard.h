#pragma once
#include "platform/core/Behaviour.h"

/// Keeps its object turned as the main camera is, so a picture or a number stays upright on
/// screen however its parents or the camera turn.
class BillBoard : public Behaviour {
public:
    void lateUpdate() override;
};
