#pragma once
#include "modes/ModeBall.h"

/// A pingpong ball: fast means above 2 units/s, and its path is never straightened.
class BallPingpong : public ModeBall {
public:
    static constexpr float fastSpeed = 2.f;
    BallPingpong() : ModeBall(fastSpeed) {}
};
