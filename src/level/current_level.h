#pragma once
// The file name (last path component) of the level being loaded or played; empty until the
// first level is loaded, then kept for the rest of the run. The crash report prints it.
#include <string>

extern std::string CurrentLevelName;
