#pragma once
// The box in which the player changes the current profile's difficulty mode: one On button
// shows the chosen mode, the other modes show their Off buttons; Ok stores the choice.
#include "src/engine/window.h"

namespace Engine {
class Button;
}

class SelectModeScreen : public Engine::Window {
public:
    SelectModeScreen();

    // i: a mode's On button (0..3) or Off button (mode + 4).
    void SelectMode(int i);
    void OnOkClicked();

private:
    void Show(int i, bool shown);

    // The On buttons of HARD, NORMAL, EASY and RELAX, then their Off buttons.
    Engine::Button* modeButtons_[8] = {};
    int selectedMode_ = 0;
};
