#pragma once
// The main menu, opened by the game-loading screen and by the map's "Menu".
// Interim: the menu's layout with its pulsing glows and the menu cursors. "Start" opens the map,
// "Exit" ends the program, "SelectProfile" opens the name box; every click is logged.
#include "src/engine/window.h"

class MainMenuScreen : public Engine::Window {
public:
    MainMenuScreen();
};
