// The bot's use of items: when it reaches for one, and that it never uses one it lacks.
#include <gtest/gtest.h>

#include "app/ItemChoice.h"

namespace {
using Brick = ItemChoice::Board::Brick;

// The copies are identical because these cases turn on how many bricks there are and how high they
// stand, not on differences between them.
std::vector<Brick> rows(int count, float y) { return std::vector<Brick>(static_cast<size_t>(count), Brick{y, 1, true}); }
}  // namespace

TEST(ItemChoice, ReachesForTheItemAPlayerWould) {
    // The four items are numbered by their place in the items array. none lies outside that range,
    // so an empty choice can be compared as a plain int.
    constexpr int none = -1, boom = 0, freeze = 1, push = 2, heal = 3;
    struct Case {
        const char* what;
        int blood;
        std::array<int, 4> items;
        int frozen;
        std::vector<Brick> bricks;
        int expected;
    };
    // Neighbouring cases differ in one input to pin down the order of preference: push comes
    // before freeze, and a freeze in progress rules out both. The crowded pair marks the limit,
    // with exactly crowded bricks calling for boom and one fewer calling for nothing.
    const Case cases[] = {
        {"a calm board", 10, {1, 1, 1, 1}, 0, rows(5, 3.0f), none},
        {"low blood: heal", 3, {1, 1, 1, 1}, 0, rows(5, 3.0f), heal},
        {"low blood without a heal", 2, {0, 0, 0, 0}, 0, rows(5, 3.0f), none},
        {"a brick one row above the line: push", 10, {1, 1, 1, 1}, 0, rows(1, -3.0f), push},
        {"no push left: freeze", 10, {1, 1, 0, 1}, 0, rows(1, -3.0f), freeze},
        {"already frozen: nothing more", 10, {1, 1, 1, 1}, 1, rows(1, -3.0f), none},
        {"an uncounted brick low down costs nothing", 10, {1, 1, 1, 1}, 0, {Brick{-3.0f, 1, false}}, none},
        {"a boss two rows higher already reaches the line", 10, {0, 0, 1, 0}, 0, {Brick{-2.5f, 2, true}}, push},
        {"crowded: boom", 10, {1, 0, 0, 0}, 0, rows(ItemChoice::crowded, 2.0f), boom},
        {"nearly crowded", 10, {1, 0, 0, 0}, 0, rows(ItemChoice::crowded - 1, 2.0f), none},
        {"crowded but no boom", 10, {0, 3, 3, 3}, 0, rows(ItemChoice::crowded, 2.0f), none},
    };
    for (const Case& c : cases) {
        ItemChoice::Board b;
        b.blood = c.blood;
        b.items = c.items;
        b.countFreezeItem = c.frozen;
        b.inView = c.bricks;
        const auto got = ItemChoice::choose(b);
        EXPECT_EQ(got.value_or(none), c.expected) << c.what;
    }
}

TEST(ItemChoice, ABrickCostsBloodWhenItsNextRowEndsBelowTheBottom) {
    EXPECT_TRUE(ItemChoice::aboutToCostBlood(-2.85f, 1));   // lands at -4.05
    EXPECT_FALSE(ItemChoice::aboutToCostBlood(-2.75f, 1));  // lands at -3.95
    // A boss's centre stands higher above its cells: its line is 0.6 higher per extra cell.
    EXPECT_TRUE(ItemChoice::aboutToCostBlood(-2.25f, 2));
    EXPECT_FALSE(ItemChoice::aboutToCostBlood(-2.15f, 2));
    EXPECT_TRUE(ItemChoice::aboutToCostBlood(-1.8f, 3));
}
