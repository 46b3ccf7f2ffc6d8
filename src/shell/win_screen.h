#pragma once
// The win banner, a child window of the level screen.
// Interim: a line of text; a click closes it, then the close callback runs.
#include <functional>

#include "src/shell/message_screen.h"

class WinScreen : public MessageScreen {
public:
    explicit WinScreen(std::function<void()> onClose)
        : MessageScreen({"Level complete"}, std::move(onClose)) {}
};
