#pragma once
// A comic's pages between the front end and the levels.
// Interim: the comic's name as a line of text; a click marks the mode's opening comic seen and
// opens the first level through the level loading screen; the comics screen replaces it.
#include <string>

#include "src/shell/message_screen.h"

class ComixScreen : public MessageScreen {
public:
    explicit ComixScreen(const std::string& name) : MessageScreen({name}) {}

protected:
    void OnDismiss() override;
};
