#pragma once
#include <optional>
#include <vector>

#include "pieces/PointRaycast.h"
#include "platform/core/Vector.h"

class Joysticks;

/// The autoplay bot's aim: samples launch directions over the upper half-plane, predicts each one
/// with the gun's own path prediction (Joysticks::predictPath) and scores what the first segments
/// reach. Bricks score by how close they are to the bottom line, whether the volley can break them,
/// their number and their kind; a shield rail or a bare wall scores nothing, and a path that gets
/// behind the bricks to the roof earns a bonus. Deterministic: equal scores go to the direction
/// nearest to straight up, then to the smaller angle.
class AimStrategy {
public:
    struct Choice {
        Vector2 direction;     ///< unit launch direction
        float angleDegrees = 0;  ///< from (1, 0), 0..180
        float score = 0;
    };

    /// Lowest and highest launch angle tried, degrees from the gun line.
    static constexpr float minAngle = 8.f;
    static constexpr float maxAngle = 172.f;

    /// The best shot for the board as it stands now; nullopt when no path can be predicted.
    static std::optional<Choice> choose(const Joysticks& joysticks);
    /// Score of one predicted path for a volley of `balls` balls (higher is better, 0 for nothing).
    static float scorePath(const std::vector<PointRaycast>& path, int balls);
};
