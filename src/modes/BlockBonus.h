#pragma once
#include <functional>
#include <string>

#include "foundation/StaticVar.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"

class Rigidbody2D;

/// One brick of the bonus wall (also the bricks the pingpong balls break). Keeps its grid cell of
/// GameplayControllerBonus in step with its number, shows the number, breaks at zero and steps
/// down when the board's clock says so.
///
/// Structure it expects (built by ModePieces::bonusBrick):
///   child 0  the collider object: kinematic Rigidbody2D, BoxCollider2D tagged "Block", and the
///            visual below it
///   child 1  the number display: digit groups 0..2 (BonusDigits)
class BlockBonus : public Behaviour {
public:
    using RealTimeUpdate = std::function<void()>;

    std::string ID;
    IDBricksBonus IdBrick = IDBricksBonus::BRICK_SQUARE;
    int x = 0;        ///< grid column 0..6
    int y = 0;        ///< grid row 0..99
    int value = 300;  ///< current number; set by the board right after creation
    int size = 1;
    Rigidbody2D* body = nullptr;
    GameObject* childBoxCollision = nullptr;  ///< child 0
    GameObject* childText = nullptr;          ///< child 1
    RealTimeUpdate realTimeUpdate;            ///< run every physics step when set (nothing sets it)

    void awake() override;
    void fixedUpdate() override;

    /// Sets the number (0 when at or below 0; the collider goes at once so a second ball in the
    /// same step meets nothing) and the grid cell's value; shows `damage` as a popup when above 0;
    /// at 0 empties the cell and destroys the brick.
    void setNumber(int number, int damage);
    /// Counts the brick off the board (changeBrick), plays the break effect and sound, removes
    /// the object at the end of the frame. Runs once.
    void destroy();
    /// Moves `size` rows (1.2 each) down at `speed` units per second; moveDownDone on arrival.
    void moveDown(int size, float speed);
    /// A brick that has arrived below -4 while the round runs ends it (dead) and leaves the board
    /// uncounted.
    void moveDownDone(Vector3 pos);

    Vector2 position2D() const;

private:
    void tint();
    bool destroyed = false;
};
