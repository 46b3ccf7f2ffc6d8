#pragma once
// The defeat screen, a child window of the level screen; its buttons leave the level.
// Interim: a line of text and no buttons, so it stays until the screen is replaced.
#include "src/shell/message_screen.h"

class DefeatScreen : public MessageScreen {
public:
    DefeatScreen() : MessageScreen({"Level lost"}) {}

protected:
    void OnDismiss() override {}
};
