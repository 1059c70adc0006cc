#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"

class SpriteRenderer;

/// The short life of a pooled screen effect: each time its object is shown it grows from
/// `startScale` to `endScale`, fades out over the end of its life, may spin and may throw its
/// child pieces outwards, then hides itself (which frees the pool instance). Scales multiply
/// the object's own scale; times are scaled seconds.
class EffectAnimation : public Behaviour {
public:
    float life = 0.4f;             ///< seconds until the object hides itself; 0 = never
    Vector2 startScale{0.6f, 0.6f};
    Vector2 endScale{1.2f, 1.2f};
    float growTime = 0;            ///< seconds of the scale change; 0 = the whole life
    float fadeStart = 0.5f;        ///< fraction of the life at which fading starts; 1 = no fade
    float spin = 0;                ///< degrees per second
    float spread = 0;              ///< world units each child travels away from the centre

    void onEnable() override;
    void onDisable() override;
    void update() override;

    /// Seconds since the object was last shown.
    float age() const { return elapsed; }

private:
    struct Piece {
        SpriteRenderer* renderer;
        float alpha;
    };
    void capture();
    void apply();
    bool captured = false;
    float elapsed = 0;
    Vector3 baseScale{1, 1, 1};
    float baseAngle = 0;
    std::vector<Piece> pieces;
    std::vector<Vector3> childStarts;
};
