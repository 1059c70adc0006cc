#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"

/// How a damage number lives: it pops in a little large, rises quickly and then slows, and fades
/// over its last part. Each one shown is drawn over the ones before it (it becomes its parent's
/// last child), so numbers landing on one brick in quick succession stack upward, newest in
/// front, instead of piling into one blot. Hiding is left to the popup's own timer.
class RisingPopup : public Behaviour {
public:
    float rise = 0.9f;   ///< world units climbed over `life`
    float life = 0.6f;   ///< scaled seconds
    float popScale = 1.35f;

    void onEnable() override;
    void update() override;

private:
    void apply();
    Vector3 origin;
    float age = 0;
};
