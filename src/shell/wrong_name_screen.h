#pragma once
// The box that tells the player a name was refused (or, with another text key, why it was not
// taken); Ok closes it, in the second update after the click.
#include "src/engine/window.h"

class WrongNameScreen : public Engine::Window {
public:
    explicit WrongNameScreen(const char* textKey = "IN_GAME_NAME_WRONG");

    void OnOkClicked();
};
