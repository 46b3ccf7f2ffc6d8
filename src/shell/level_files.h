#pragma once
// Where a mode's level files lie and how a level's file is named: "level" + episode + "_" +
// the number within the episode in two digits + ".json", so index 12 is level2_03.json.
#include <string>

#include "src/shell/game_mode.h"

// "res/json/Levels_hard/", "res/json/Levels/", "res/json/Levels_easy/" or
// "res/json/Levels_relax/"; "" for a value outside the four modes.
std::string LevelFolder(Game::EGameMode mode);
// The mode's file of the level index 0..40.
std::string LevelFilePath(Game::EGameMode mode, int level);
