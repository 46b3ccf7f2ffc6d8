#pragma once
// The box that announces a lost level: "Ok" returns to the level map, "Restart" loads the
// level again; either replaces the level screen at its next update.
#include "src/engine/window.h"

class DefeatScreen : public Engine::Window {
public:
    DefeatScreen();
};
