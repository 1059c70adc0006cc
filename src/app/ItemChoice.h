#pragma once
#include <array>
#include <optional>
#include <vector>

/// The autoplay bot's use of items it owns, decided before each shot as a player would:
/// Heal when the blood is low, Push (else Freeze) when a brick would cost blood at the end of the
/// coming volley, Boom when the board is crowded. One item per turn; never an item it lacks.
class ItemChoice {
public:
    /// What the bot sees of the board.
    struct Board {
        int blood = 10;
        std::array<int, 4> items{};  ///< stored counts, item order Boom, Freeze, Push, Heal
        int countFreezeItem = 0;     ///< volleys that already end without the board moving
        struct Brick {
            float y = 0;             ///< world height of its centre
            int size = 1;
            bool counted = true;     ///< costs blood when it passes the bottom
        };
        std::vector<Brick> inView;   ///< the live bricks below the board's top
    };

    static constexpr int lowBlood = 3;
    static constexpr int crowded = 18;  ///< counted bricks in view that make a Boom worth it

    /// The item to use now (item order 0 Boom, 1 Freeze, 2 Push, 3 Heal), or nullopt.
    static std::optional<int> choose(const Board& board);
    /// True when a brick of `size` at height y passes the bottom after one more row down.
    static bool aboutToCostBlood(float y, int size);
    /// The board as it stands now, read from the live controllers.
    static Board current();
};
