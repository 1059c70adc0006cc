#pragma once
#include "foundation/StaticVar.h"
#include "modes/BlockBonus.h"
#include "platform/core/Weak.h"


/// One cell of the bonus board's grid. A fresh cell is empty: no brick, value 0, type NONE.
struct BlockDataBonus {
    /// The brick standing in the cell, or null; turns null by itself once the brick's object is
    /// gone. Not owned (the brick belongs to the board's blockList).
    Weak<BlockBonus> block;
    int value = 0;  ///< the brick's current number; 0 for an empty cell
    IDBricksBonus type = IDBricksBonus::NONE;

    BlockDataBonus() = default;
    BlockDataBonus(BlockBonus* b, int v, IDBricksBonus t) : block(b), value(v), type(t) {}
};
