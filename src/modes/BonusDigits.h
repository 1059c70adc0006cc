#pragma once

class GameObject;

/// The digit groups of a side-mode number display: child 0 holds one digit, child 1 two, child 2
/// three, each digit a SpriteRenderer (most significant first) drawn from
/// PrefapsList::numberListSprites.
class BonusDigits {
public:
    BonusDigits() = delete;
    /// Shows `number` with the group of its digit count and hides the other two. Numbers below 0
    /// or of more than three digits leave every group as it is; returns whether it was shown.
    static bool show(GameObject* groups, int number);
    /// Decimal digits of a non-negative number (1 for 0).
    static int digitCount(int number);
};
