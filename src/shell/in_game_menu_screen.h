#pragma once
// The in-game menu, the hidden child window "InGameMenu" of the level screen that the HUD
// shows; while it is up the level screen and the HUD are paused.
// Interim: a line of text; Esc or a click hides it again, lets the level go on and gives the
// HUD's "Destroy" button back.
#include "src/shell/message_screen.h"

class InGameMenuScreen : public MessageScreen {
public:
    InGameMenuScreen();

protected:
    void OnDismiss() override;
};
