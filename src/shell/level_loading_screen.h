#pragma once
// The screen between the front end and a running level: builds the level screen for a level
// file and installs it.
// Interim: no layout, progress or music; at its first update it loads the whole level at once
// and makes the level screen current (a refused level leads to the map).
#include <string>

#include "src/engine/window.h"

class LevelLoadingScreen : public Engine::Window {
public:
    explicit LevelLoadingScreen(std::string levelPath);

private:
    std::string levelPath_;
};
