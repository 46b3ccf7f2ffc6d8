#pragma once
// The box that changes the current profile's difficulty mode, a child window of the main menu.
// Interim: a line of text; a click closes it and leaves the mode; the select-mode box replaces
// it.
#include "src/engine/localize.h"
#include "src/shell/message_screen.h"

class SelectModeScreen : public MessageScreen {
public:
    SelectModeScreen() : MessageScreen({Localize("MAIN_MENU_CHANGE_MODE")}) {}
};
