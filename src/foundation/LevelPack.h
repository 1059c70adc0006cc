#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/Json.h"

/// The campaign level pack, text resource "MapData\\Mapdata": a JSON array with one element per
/// level whose "LevelInfor" holds the level's chapters in play order (an array, or an object whose
/// member values are taken in order). Every number a chapter holds is bounded here, where it enters
/// the game, so the board never sees a row count, brick count or brick number it cannot handle.
class LevelPack {
public:
    LevelPack() = delete;

    static constexpr int columns = 7;
    static constexpr int maxLevels = 10000;      ///< levels past this are not part of the pack
    static constexpr int maxRows = 64;           ///< largest "RowMaxCount"
    static constexpr int maxBrickNumber = 99999;  ///< largest number a brick starts with

    /// One brick type of a chapter: count, minRow, minValue, maxValue, each within its bounds
    /// (count at most the chapter's cells, minRow within its rows, values 0..maxBrickNumber).
    struct BrickType {
        int type = 0;
        std::array<int, 4> data{};
    };
    struct Chapter {
        int rows = 0;  ///< 0..maxRows
        std::vector<BrickType> types;  ///< types with a count of at least 1, by type number
        int bricks = 0;  ///< sum of the counts (at most 26 * maxRows * columns)
    };

    /// The parsed pack; nullopt with `error` set when it is missing, unparsable or holds no level.
    static std::shared_ptr<const JsonNode> load(std::string& error);
    /// Levels in the pack (at most maxLevels); 0 when it cannot be read.
    static int levelCount();
    static int levelCount(const JsonNode& pack);
    /// The chapters of level `level` (0-based) in play order; nullopt with `error` when the level is
    /// outside the pack, has no chapter, or holds a chapter that cannot be played (see checkChapter).
    static std::optional<std::vector<JsonNode>> chapters(const JsonNode& pack, int level, std::string& error);
    /// Reads a chapter; anything unreadable or out of bounds is logged and bounded (0 rows, 0
    /// bricks) so that building it can never hang or overflow.
    static Chapter readChapter(const JsonNode& chapter);
    /// Empty when the chapter can be played: a whole "RowMaxCount" of 1..maxRows and at least one
    /// counted brick that can be placed. Otherwise what is wrong with it.
    static std::string checkChapter(const JsonNode& chapter);
    /// A brick of this type counts towards clearing a chapter (all but 17, 22, 24 and 25).
    static bool isCounted(int type);
};
