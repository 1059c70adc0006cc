#pragma once
#include "modes/ModeBall.h"

/// A ball of the bonus stream. Fast means above 8 units/s; a fast ball flying almost flat
/// (within 2 degrees) is pushed 1.5 down and one flying almost upright is pushed 1.5 sideways
/// (towards -x on the flat board), its speed kept, so no ball bounces between two walls for ever.
class BallBonus : public ModeBall {
public:
    static constexpr float fastSpeed = 8.f;
    static constexpr float nudge = 1.5f;
    BallBonus() : ModeBall(fastSpeed) {}

    /// The corrected velocity of a fast ball moving at `v` (speed unchanged); `z` is the ball's
    /// depth (0 on the board).
    static Vector2 corrected(Vector2 v, float z);

protected:
    void correctFlight(Vector2 v, float m) override;
};
