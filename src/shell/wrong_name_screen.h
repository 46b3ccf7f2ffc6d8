#pragma once
// The box that tells the player a name was refused.
// Interim: the text key IN_GAME_NAME_WRONG as a line of text; a click closes it, until the
// wrong-name box replaces it.
#include "src/shell/message_screen.h"

class WrongNameScreen : public MessageScreen {
public:
    WrongNameScreen() : MessageScreen({"IN_GAME_NAME_WRONG"}) {}
};
