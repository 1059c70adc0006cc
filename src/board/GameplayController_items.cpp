// The boom brick's explosion: a dying boom brick clears its two neighbours along a random axis.
#include <vector>

#include "board/GameplayController.h"
#include "foundation/StaticVar.h"
#include "pieces/Block.h"
#include "platform/core/GameObject.h"
#include "presentation/UIController.h"

namespace {
constexpr int boomVibrationMs = 60;

bool isBoss(IDBricks type) { return type == IDBricks::BRICK_BOSS_2x2 || type == IDBricks::BRICK_BOSS_3x3; }
}  // namespace

std::vector<std::array<int, 2>> GameplayController::boomTargets(int column, int row, bool vertical, int rowCount) {
    std::vector<std::array<int, 2>> cells;
    if (vertical) {
        if (row > 0) cells.push_back({row - 1, column});
        if (row < rowCount - 1) cells.push_back({row + 1, column});
    } else {
        if (column > 0) cells.push_back({row, column - 1});
        if (column < StaticVar::lastColumn) cells.push_back({row, column + 1});
    }
    return cells;
}

Routine GameplayController::setDamageBrickBoomIEnumerator(Vector2 pos, int x, int y) {
    co_await seconds(0.2);
    const bool vertical = StaticVar::randomNumber({50, 50}, 100) == 1;
    if (auto* ui = UIController::instance) {
        ui->setEffectSkill(vertical ? "BoomVerticalEffect3" : "BoomHorizontalEffect3", pos);
        ui->onSound(SOUND_BOOM_LARGE);
        ui->onVibrate(boomVibrationMs);
        ui->shakeCamera({0.15f, 0.15f}, 0.15f, 0.1f);
    }
    // The grid is read after the wait: the chapter may have moved or been rebuilt meanwhile, and
    // checkIDBrick only accepts cells that still hold a live brick in view.
    const int rowCount = static_cast<int>(mapBlockGameObject.size());
    for (const auto& [row, column] : boomTargets(x, y, vertical, rowCount)) {
        if (!checkIDBrick(row, column)) continue;
        Block* block = mapBlockGameObject[static_cast<size_t>(row)][static_cast<size_t>(column)].block.get();
        if (auto* ui = UIController::instance) ui->setEffect("HitRed", block->position2D());
        if (isBoss(block->IdBrick))
            block->setNumber(block->value - maxDamage9999, maxDamage9999);
        else
            block->setNumber(0, block->value);
    }
}

void GameplayController::setDamageBrickBoom(Vector2 pos, int x, int y) {
    startRoutine(setDamageBrickBoomIEnumerator(pos, x, y));
}
