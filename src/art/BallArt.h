#pragma once
#include "art/Painter.h"

class TextRasteriser;

/// Draws the 17 ball types (IDBalls values) so the ball sprite and its skill-spin picture match.
namespace BallArt {

/// The ball of `type` centred at c with radius r pixels; glyph labels use `fonts` when it has one.
void draw(Painter& p, int type, Vector2 c, float r, const TextRasteriser& fonts);
/// The base colour of a ball type (also used by effects of that type).
Color colour(int type);
/// The reach label of a skill picture ("5", "3x3"); "" when the ball itself says it all.
const char* skillLabel(int skill);

}  // namespace BallArt
