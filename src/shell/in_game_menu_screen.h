#pragma once
// The pause menu of a running level: the hidden child window "InGameMenu" of the level screen,
// shown by the HUD. It resumes the level, or after a confirmation restarts it, returns to the
// map or quits; it also opens the options.
#include "src/engine/window.h"

class InGameMenuScreen : public Engine::Window {
public:
    InGameMenuScreen();

    void OnKeyReleased(int key) override;
    // The level screen, its HUD and the comets go on; the menu hides.
    void Resume();

private:
    // A confirmation box over the menu; on Yes the level screen closes with the action.
    void ConfirmLevelSwitch(const char* textKey, Action action);
};

// The level screens' two deferred switches, shared with the defeat box; each replaces every
// screen. The current level again in the profile's mode, through a new loading screen:
void LevelRestart();
// A new level map:
void SwitchToMap();
