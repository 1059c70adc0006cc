#pragma once

class PrefapsList;

/// Fills the piece templates of a PrefapsList: blocks (board template order), blockBoss,
/// balls (by IDBalls), gunTrail (by IDGun), effectLightingBall, rocketGameObject, boomGameObject
/// and numberListSprites. The scene builder calls it once on the list it creates. Builders:
/// PiecesBricks, PiecesBalls, PiecesGun, PiecesSkills.
void fillPieceTemplates(PrefapsList& list);
