// The level pack loader and the board's chapter builder: a pack text in, every level's chapters
// checked and the first chapters built on the real board.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzBoard.h"
#include "foundation/LevelPack.h"
#include "platform/io/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzBoard& board = FuzzBoard::get(true);
    auto pack = Json::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzzed pack");
    if (!pack) return 0;
    const int count = LevelPack::levelCount(*pack);
    int built = 0;
    for (int level = -1; level <= count && level < 64; ++level) {
        std::string error;
        auto chapters = LevelPack::chapters(*pack, level, error);
        if (!chapters) continue;
        for (const JsonNode& chapter : *chapters) {
            LevelPack::checkChapter(chapter);
            if (built++ < 3) {
                board.gc->loadMap(chapter);
                board.engine.runFrames(1);  // flushes the bricks the next build destroys
            }
        }
    }
    // Chapters that failed the check are still read without harm (the board's lenient path).
    for (const JsonNode& level : Json::elements(*pack))
        if (level.is_object() && level.contains("LevelInfor"))
            for (const JsonNode& chapter : Json::elements(level["LevelInfor"])) LevelPack::readChapter(chapter);
    return 0;
}
