#pragma once
#include <string>

/// The level-authoring tools run from the command line, without a game.
class LevelAuthoring {
public:
    LevelAuthoring() = delete;
    /// `--caculator-map FOLDER`: prints CaculatorMap's JSON line for the folder's pictures, named
    /// after the folder. Returns the exit code: 0, or 1 when FOLDER is no folder.
    static int caculatorMap(const std::string& folder);
};
