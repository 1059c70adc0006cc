/*
 * Picks the bot's item from a plain snapshot: current() fills a Board from the live game, and
 * choose() decides from that Board alone, which lets it run without a game.
 */
#include "app/ItemChoice.h"

#include <algorithm>

#include "board/GameplayController.h"
#include "foundation/ItemSave.h"
#include "foundation/StaticVar.h"
#include "pieces/Block.h"
#include "platform/core/GameObject.h"

namespace {
// Indexes into Board::items, in the stored item order.
constexpr int boom = 0, freeze = 1, push = 2, heal = 3;
constexpr float rowHeight = 1.2f;
}  // namespace

bool ItemChoice::aboutToCostBlood(float y, int size) {
    // For size 1 the limit is -4, so a brick below y = -2.8 is in danger; for size 2 it is -3.4,
    // so below -2.2.
    return y - rowHeight < static_cast<float>(size - 1) * 0.6f - 4.f;
}

std::optional<int> ItemChoice::choose(const Board& b) {
    auto owns = [&](int item) { return b.items[static_cast<size_t>(item)] >= 1; };
    if (b.blood <= lowBlood && owns(heal)) return heal;
    // With freeze volleys left the board will not move, so no brick is in danger.
    const bool danger = b.countFreezeItem == 0 && std::any_of(b.inView.begin(), b.inView.end(), [](const Board::Brick& k) {
                            return k.counted && aboutToCostBlood(k.y, k.size);
                        });
    if (danger && owns(push)) return push;
    if (danger && owns(freeze)) return freeze;
    const auto counted = std::count_if(b.inView.begin(), b.inView.end(), [](const Board::Brick& k) { return k.counted; });
    if (counted >= crowded && owns(boom)) return boom;
    return std::nullopt;
}

ItemChoice::Board ItemChoice::current() {
    Board b;
    b.items = ItemSave::counts();
    auto* gc = GameplayController::instance;
    // Without a controller the defaults stay, blood 10 and no bricks, for which choose() returns
    // nothing.
    if (!gc) return b;
    b.blood = gc->bloodCharacter;
    b.countFreezeItem = gc->countFreezeItem;
    for (Block* k : gc->liveBricks()) {
        const float y = k->transform().position().y;
        if (k->value <= 0 || y >= StaticVar::boardViewTop) continue;
        b.inView.push_back({y, k->size, Block::isCounted(k->IdBrick)});
    }
    return b;
}
