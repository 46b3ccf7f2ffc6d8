#pragma once
// The box that tells the player a name was refused; Ok closes it, in the second update after
// the click.
#include "src/engine/window.h"

class WrongNameScreen : public Engine::Window {
public:
    WrongNameScreen();

    void OnOkClicked();
};
