#pragma once
// The level map of a mode.
// Interim: the globals the level screen reads and an empty screen in place of the map.
#include <vector>

#include "src/data/level_records.h"
#include "src/engine/window.h"

class MapScreen : public Engine::Window {};

// Debug switch: every level counts as open; the map screen toggles it with A while the debug
// switch is on.
extern bool MapAllLevelsOpen;
// The building restrictions of each mode's level files, in level order; empty until the
// start-up loading reads them.
extern std::vector<Game::BuildingLevelRestrictions> LevelRestrictionsCache[4];
