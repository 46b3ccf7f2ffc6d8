#pragma once
// One tutorial step with its picture, a child window of the level screen.
// Interim: the step's text key; a click closes it and hands the step to the continue callback.
#include <functional>

#include "src/shell/message_screen.h"
#include "src/shell/tutorial_manager.h"

class TutorialScreen : public MessageScreen {
public:
    TutorialScreen(const TutorialRecord& step, std::function<void(const TutorialRecord&)> onContinue)
        : MessageScreen({step.image, step.text}, [step, onContinue] {
              if (onContinue) onContinue(step);
          }) {}
};
