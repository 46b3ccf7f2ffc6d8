#pragma once
// The game's yes/no question box, a child window of the screen that asks.
// Interim: the translated question as a line of text; a click answers Yes (the box closes, then
// the action runs, with no button), Esc answers No; the confirmation box replaces it.
#include <functional>
#include <string>

#include "src/engine/localize.h"
#include "src/shell/message_screen.h"

namespace Engine {
class Button;
}

class ConfirmExitScreen : public MessageScreen {
public:
    ConfirmExitScreen(const std::string& textKey, std::function<void(Engine::Button*)> onYes)
        : MessageScreen({Localize(textKey)}, [onYes] { onYes(nullptr); }) {}

    void OnKeyPressed(int key) override {
        if (key == 27)
            Close();
        else
            MessageScreen::OnKeyPressed(key);
    }
};
