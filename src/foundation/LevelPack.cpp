/*
 * Loads the level pack, picks the chapters of a level and turns their loosely typed JSON into
 * bounded numbers. A caller loads the pack, asks chapters for one level, which passes only if
 * checkChapter accepts each of its chapters, and reads each chapter's numbers with readChapter.
 * checkChapter judges the result of readChapter itself, so checking and building work with the
 * same bounds. Problems are reported as text for the caller to show or log, and no state is kept
 * between calls.
 */
#include "foundation/LevelPack.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace {
constexpr const char* packResource = "MapData\\Mapdata";
constexpr int typeCount = 26;

bool isBoss(int type) { return type == 19 || type == 20; }
// Type 21 is the empty cell: no brick can be made of it.
bool canBePlaced(int type) { return type != 21; }

std::string shortened(const std::string& text) { return text.size() <= 40 ? text : text.substr(0, 40) + "..."; }

/// "RowMaxCount" as a whole number, or nullopt when it is none (text, fraction, missing).
std::optional<long long> rowCount(const JsonNode& chapter) {
    if (!chapter.is_object() || !chapter.contains("RowMaxCount")) return std::nullopt;
    const JsonNode& rows = chapter["RowMaxCount"];
    // Unsigned values are tested first because the integer test below accepts them too. One beyond
    // the signed range would turn negative in the cast; the cap of 2^30 keeps it positive and
    // still far above maxRows, so it is refused as too large.
    if (rows.is_number_unsigned()) return static_cast<long long>(std::min<std::uint64_t>(rows.get<std::uint64_t>(), 1u << 30));
    if (rows.is_number_integer()) return rows.get<long long>();
    if (rows.is_number_float()) {
        const double v = rows.get<double>();
        // 8.0 counts as 8 rows while 8.5 is refused. The size test precedes the cast because
        // converting a double that does not fit a long long is undefined.
        if (std::isfinite(v) && std::abs(v) < 1e9 && v == std::trunc(v)) return static_cast<long long>(v);
    }
    return std::nullopt;
}

/// The four numbers of a brick type's "count-minRow-minValue-maxValue"; missing parts are 0.
std::array<long long, 4> typeNumbers(const JsonNode& chapter, int type) {
    std::array<long long, 4> out{0, 0, 0, 0};
    const std::string key = std::to_string(type);
    if (!chapter.is_object() || !chapter.contains(key)) return out;
    const JsonNode& member = chapter[key];
    if (!member.is_string()) {
        Log::warning("Chapter member \"" + key + "\" is not a text; read as 0-0-0-0");
        return out;
    }
    const std::string& text = member.get_ref<const std::string&>();
    std::size_t start = 0;
    // An empty part keeps its 0. For "5-2" the second part ends at the end of the text, start
    // moves one past it and the loop stops, giving 5, 2, 0, 0.
    for (std::size_t i = 0; i < out.size() && start <= text.size(); ++i) {
        std::size_t end = text.find('-', start);
        if (end == std::string::npos) end = text.size();
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        if (first != last) {
            long long v = 0;
            auto [ptr, ec] = std::from_chars(first, last, v);
            // 2^40 lies above each bound readChapter applies, so an overlong number ends at the
            // upper bound instead of dropping to 0 like unreadable text.
            if (ec == std::errc::result_out_of_range) v = 1LL << 40;  // the parts hold no sign: only too large
            else if (ec != std::errc() || ptr != last) {
                Log::warning("Chapter member \"" + key + "\" has a bad number \"" + shortened(std::string(first, last)) + "\"");
                v = 0;
            }
            out[i] = v;
        }
        start = end + 1;
    }
    return out;
}

// Narrows to int only after clamping, so the cast cannot lose digits. low must not exceed high.
int bounded(long long v, long long low, long long high) { return static_cast<int>(std::clamp(v, low, high)); }
}  // namespace

bool LevelPack::isCounted(int type) { return type != 17 && type != 22 && type != 24 && type != 25; }

std::shared_ptr<const JsonNode> LevelPack::load(std::string& error) {
    auto text = Resources::loadText(packResource);
    if (!text) {
        error = "the level pack MapData/Mapdata.json is missing";
        return nullptr;
    }
    auto pack = Json::parseData(*text, "level pack");
    if (!pack) {
        error = "the level pack MapData/Mapdata.json is not valid JSON";
        return nullptr;
    }
    // A bare number or text is valid JSON but counts as 0 levels, so a pack of the wrong shape is
    // refused here as well.
    if (levelCount(*pack) == 0) {
        error = "the level pack MapData/Mapdata.json holds no level";
        return nullptr;
    }
    return pack;
}

int LevelPack::levelCount(const JsonNode& pack) {
    if (!pack.is_array() && !pack.is_object()) return 0;
    return static_cast<int>(std::min<std::size_t>(pack.size(), maxLevels));
}

int LevelPack::levelCount() {
    std::string error;
    auto pack = load(error);
    return pack ? levelCount(*pack) : 0;
}

std::optional<std::vector<JsonNode>> LevelPack::chapters(const JsonNode& pack, int level, std::string& error) {
    const int count = levelCount(pack);
    if (level < 0 || level >= count) {
        error = "level " + std::to_string(level) + " is not in the level pack" +
                (count > 0 ? " (levels 0 to " + std::to_string(count - 1) + ")" : std::string(" (it holds no level)"));
        return std::nullopt;
    }
    // In an object pack the level is the member at that position in iteration order, whatever its
    // key. The range check above keeps both forms within the pack.
    const JsonNode& chosen = pack.is_array() ? pack[static_cast<std::size_t>(level)] : *std::next(pack.begin(), level);
    std::vector<JsonNode> out;
    if (chosen.is_object() && chosen.contains("LevelInfor")) out = Json::elements(chosen["LevelInfor"]);
    const std::string name = "level " + std::to_string(level);
    if (out.empty()) {
        error = name + " has no chapter";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        // One bad chapter refuses the whole level, so a player cannot get stuck partway through
        // it. The message counts chapters from 1 but levels from 0.
        std::string problem = checkChapter(out[i]);
        if (!problem.empty()) {
            error = name + ", chapter " + std::to_string(i + 1) + ": " + problem;
            return std::nullopt;
        }
    }
    return out;
}

LevelPack::Chapter LevelPack::readChapter(const JsonNode& chapter) {
    Chapter out;
    const std::optional<long long> rows = rowCount(chapter);
    // 0 rows is accepted here, though checkChapter asks for at least 1; the row bound of 0 then
    // makes each brick count 0, so the chapter comes out empty.
    if (!rows || *rows < 0 || *rows > maxRows) {
        Log::warning("Chapter \"RowMaxCount\" is not a row count from 0 to " + std::to_string(maxRows) +
                     "; the chapter has no rows");
        return out;
    }
    out.rows = static_cast<int>(*rows);
    // Ten rows give 70 cells, so "500-12-3-9" is read as 70, 10, 3, 9.
    const long long cells = static_cast<long long>(out.rows) * columns;
    for (int t = 0; t < typeCount; ++t) {
        const std::array<long long, 4> n = typeNumbers(chapter, t);
        // No chapter can hold more bricks of one type than it has cells: a larger count places
        // exactly as many, so the bound changes nothing but the arithmetic.
        BrickType entry{t, {bounded(n[0], 0, cells), bounded(n[1], 0, out.rows), bounded(n[2], 0, maxBrickNumber),
                            bounded(n[3], 0, maxBrickNumber)}};
        // Types without bricks are left out, so bricks is exactly the sum over the listed types.
        if (entry.data[0] < 1) continue;
        out.bricks += entry.data[0];
        out.types.push_back(entry);
    }
    return out;
}

std::string LevelPack::checkChapter(const JsonNode& chapter) {
    if (!chapter.is_object()) return "it is not an object";
    const std::optional<long long> rows = rowCount(chapter);
    // Rows are tested before the chapter is read, because readChapter answers a bad row count with
    // an empty chapter and the message would then blame the bricks.
    if (!rows || *rows < 1 || *rows > maxRows)
        return "\"RowMaxCount\" must be a whole number from 1 to " + std::to_string(maxRows);
    const Chapter read = readChapter(chapter);
    // minRow was clamped to at most the row count, so a value equal to it marks a type that starts
    // beyond the last row. In a ten-row chapter "3-10-1-5" does not make type 0 placeable, but
    // "3-9-1-5" does. Boss types are exempt from this row test.
    for (const BrickType& e : read.types)
        if (isCounted(e.type) && canBePlaced(e.type) && (isBoss(e.type) || e.data[1] < read.rows)) return {};
    return "it holds no counted brick that can be placed, so it could never be cleared";
}
