/*
 * Checks the folder given on the command line, then prints its measurements as one JSON line.
 */
#include "app/LevelAuthoring.h"

#include <filesystem>
#include <iostream>

#include "board/CaculatorMap.h"

int LevelAuthoring::caculatorMap(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With the error code, a missing or unreadable path gives false instead of throwing.
    if (!fs::is_directory(folder, ec)) {
        std::cerr << "zintaro: --caculator-map: '" << folder << "' is not a folder\n";
        return 1;
    }
    fs::path path(folder);
    if (!path.has_filename()) path = path.parent_path();  // "Map_0/" is named Map_0 too
    std::cout << Json::dump(CaculatorMap::measure(folder, path.filename().string())) << std::endl;
    return 0;
}
