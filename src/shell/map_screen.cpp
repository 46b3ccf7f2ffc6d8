#include "src/shell/map_screen.h"

bool MapAllLevelsOpen = false;
std::vector<Game::BuildingLevelRestrictions> LevelRestrictionsCache[4];
