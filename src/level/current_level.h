#pragma once
// The file name (last path component) of the level being loaded or played; empty until the
// first level is loaded, then kept for the rest of the run. The crash report prints it.
#include <string>

extern std::string CurrentLevelName;
// The index (0 to 40) that the last loaded level's file name gives, -1 for another name or
// before the first load: GameScreen::levelNumber_ itself.
extern int& CurrentLevelIndex;
