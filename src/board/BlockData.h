#pragma once
#include "foundation/StaticVar.h"
#include "platform/core/Weak.h"

class Block;

/// One cell of the board grid. A fresh cell is empty: no brick, value 0, type NONE.
struct BlockData {
    /// The brick anchored in this cell, or null; turns null by itself once the brick's object is
    /// gone, so a brick removed without emptying its cell never leaves a dangling reference.
    /// Not owned (the brick's object belongs to blockList).
    Weak<Block> block;
    /// The anchored brick's current number; 0 = free; -1 = covered by a boss anchored elsewhere.
    int value = 0;
    /// Type of the anchored brick; NONE when the cell anchors none.
    IDBricks type = IDBricks::NONE;
};
