#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"

/// The templates bricks, balls and effects are made from; filled by the scene that carries it.
/// The first list registers; a second one destroys its own object.
class PrefapsList : public Behaviour {
public:
    /// The live list, or null.
    static inline PrefapsList* instance = nullptr;

    std::vector<Template> blocks;        ///< single-cell bricks, by the board's template table
    std::vector<Template> blockBoss;     ///< 0 = 2x2 boss, 1 = 3x3 boss
    std::vector<const Sprite*> numberListSprites;  ///< digit pictures of number popups (not owned)
    std::vector<Template> balls;         ///< indexed by IDBalls
    std::vector<Template> blocksBonus;   ///< bonus-mode bricks
    Template effectLightingBall;
    Template rocketGameObject;
    Template boomGameObject;
    std::vector<Template> gunTrail;      ///< trail attached to every ball, indexed by IDGun

    void awake() override;
    void onDestroy() override;
};
