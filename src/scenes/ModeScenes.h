#pragma once

class GameObject;
class GameplayControllerBonus;
struct ModeBoardParts;
struct ModeHudParts;

/// Wires the bonus board controller shared by both side-mode scenes to its board and canvas,
/// and fills the end panels' counters when the round ends.
void wireBonusBoard(GameplayControllerBonus& gc, const ModeBoardParts& board, const ModeHudParts& hud);
