#pragma once
// The yes/no box.
// Interim: the question's text key as a line of text; a click answers Yes (the action gets no
// button) and closes it, until the confirmation box replaces it.
#include <functional>
#include <string>
#include <utility>

#include "src/shell/message_screen.h"

namespace Engine {
class Button;
}

class ConfirmExitScreen : public MessageScreen {
public:
    ConfirmExitScreen(const std::string& textKey, std::function<void(Engine::Button*)> onYes)
        : MessageScreen({textKey}, [onYes = std::move(onYes)] { onYes(nullptr); }) {}
};
