/*
 * Builds level file paths from a mode and a zero-based level index.
 */
#include "src/shell/level_files.h"

namespace {

// In the order of EGameMode's values, which index it.
constexpr const char* kFolders[] = {"res/json/Levels_hard/", "res/json/Levels/", "res/json/Levels_easy/",
                                    "res/json/Levels_relax/"};

}  // namespace

std::string LevelFolder(Game::EGameMode mode) {
    const int index = static_cast<int>(mode);
    return index >= 0 && index < 4 ? kFolders[index] : "";
}

std::string LevelFilePath(Game::EGameMode mode, int level) {
    // Ten levels to an episode: index 9 gives level1_10, index 40 level5_01.
    const int number = level % 10 + 1;
    return LevelFolder(mode) + "level" + std::to_string(level / 10 + 1) + "_" + (number <= 9 ? "0" : "") +
           std::to_string(number) + ".json";
}
