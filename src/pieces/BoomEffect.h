#pragma once
#include "platform/core/Behaviour.h"

/// An explosion area: its trigger removes every "Block"-tagged collider's object that enters it
/// during its 1.5 s of life, then it removes itself. Each removal updates the level progress bar
/// (bricks left under the board's blockList / the board's maxBlockCount).
///
/// A brick of the campaign grid is removed as a break without its type's effect: its cell is
/// emptied and a counted brick is reported to the brick counter (changeBrick), so the grid never
/// keeps a stale cell and the chapter can still be cleared. Any other "Block"-tagged object is
/// detached and destroyed as it is.
///
/// The area needs a trigger collider on a dynamic body (bricks are kinematic).
class BoomEffect : public Behaviour {
public:
    static constexpr float lifeSeconds = 1.5f;

    void start() override;
    void onTriggerEnter2D(Collider2D* other) override;
};
