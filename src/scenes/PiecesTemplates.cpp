/*
 * Fills the lists that are looked up by number, pushing in ascending order so that the entry at
 * index 3 of the balls comes from ball(3).
 */
#include "scenes/PiecesTemplates.h"

#include "art/ArtPaths.h"
#include "foundation/PrefapsList.h"
#include "platform/render/Sprite.h"
#include "scenes/PiecesBalls.h"
#include "scenes/PiecesBricks.h"
#include "scenes/PiecesSkills.h"

void fillPieceTemplates(PrefapsList& list) {
    list.blocks = PiecesBricks::blockList();
    list.blockBoss = {PiecesBricks::boss(0), PiecesBricks::boss(1)};
    // The loop appends, so without the clear a second fill would double the list.
    list.balls.clear();
    for (int t = 0; t < ArtPaths::ballTypeCount; ++t) list.balls.push_back(PiecesBalls::ball(t));
    list.gunTrail.clear();
    for (int g = 0; g < ArtPaths::gunCount; ++g) list.gunTrail.push_back(PiecesBalls::trail(g));
    list.effectLightingBall = PiecesBalls::effectLightingBall();
    list.rocketGameObject = PiecesSkills::rocket();
    list.boomGameObject = PiecesSkills::bomb();
    list.numberListSprites.clear();
    // A digit without a picture still takes its slot as null, keeping index and digit equal.
    for (int d = 0; d < 10; ++d) list.numberListSprites.push_back(SpriteLibrary::find(ArtPaths::digit(d)));
}
