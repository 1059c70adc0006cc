#pragma once
#include "platform/core/Engine.h"

/// Templates of the gun skills' projectiles (PrefapsList::rocketGameObject, boomGameObject). Each
/// is made at the gun and flown by the SkillsGun on its root, which destroys it on arrival.
///
///   "Rocket"   SkillsGun; picture pointing up (the flight turns the root along its path)
///     0 "Body"   SpriteRenderer Sprites/Effects/Rocket
///     1 "Trail"  the rocket gun's ball trail hanging from the tail, head at the tail
///     2 "Flame"  a glow at the nozzle
///   "Bomb"     SkillsGun (the throw swells and shrinks the root)
///     0 "Body"   SpriteRenderer Sprites/Effects/Bomb
///     1 "Fuse"   a spark at the fuse
///   "BoomArea" BoomEffect with a square trigger of `side` units on a dynamic body (no gravity)
///     0 "Blast"  SpriteRenderer Sprites/Effects/ExplosionLarge with a short EffectAnimation
class PiecesSkills {
public:
    PiecesSkills() = delete;
    static Template rocket();
    static Template bomb();
    /// An explosion area that removes every brick it touches in its 1.5 s (BoomEffect).
    static Template boomArea(float side);
};
