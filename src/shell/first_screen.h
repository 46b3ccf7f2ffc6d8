#pragma once
// The stand-in first screen until the splash and the menu exist: the main menu's layout with
// its pulsing glows and the menu cursors. "Exit" ends the program, "SelectProfile" opens the
// name box, "Options" the options box; every click is logged.
#include "src/engine/window.h"

class FirstScreen : public Engine::Window {
public:
    FirstScreen();
};
