#pragma once
#include "platform/core/Vector.h"

class GameObject;
class Joysticks;

/// The gun holder subtree the aim-and-shoot controller and the board walk.
///
///   "PosBullet"              the gun holder (placed at `position`)
///     0 "Gun"                the bow: turns toward the finger; its world position is the launch point
///       0 "Models"           one model per gun, named by IDGun ("GUN_NORMAL" ... "GUN_BUFF"), each a
///                            SpriteRenderer (Sprites/GunModel/<name>) with its animation player;
///                            the Damage skill enlarges this holder
///       1 "Base"             the gun's base ring
///       2 "ShadowState"      shown while the board's shadow state is on (inactive)
///       3 "Muzzle"           the muzzle marker, 0.9 above the gun
///     1 "PivotHolder"
///       0 "Pivot"            the aiming pivot, at the gun's centre
///     2 "AimCircle"          the aim indicator (inactive), shown while dragging
///       0..2 "Segment0..2"   the aiming line, tiled SpriteRenderers (width = length, height 0.25)
class PiecesGun {
public:
    static constexpr float muzzleDistance = 0.9f;

    /// Builds the holder under `parent` (null: a root of the active scene).
    static GameObject* buildGunHolder(GameObject* parent, Vector2 position);
    /// Points a Joysticks at the holder's parts (posBullet, bow, circle, arrowEffect).
    static void wire(Joysticks& joysticks, GameObject* gunHolder);
};
