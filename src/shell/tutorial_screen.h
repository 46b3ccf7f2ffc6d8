#pragma once
// The box of a tutorial step with a picture: the step's image and its translated text, wrapped
// at the layout's width, until the player presses Continue.
#include <functional>

#include "src/engine/window.h"
#include "src/shell/tutorial_manager.h"

class TutorialScreen : public Engine::Window {
public:
    // onContinue, if set, gets the step once, on the press that closes the box.
    TutorialScreen(const TutorialRecord& step, std::function<void(const TutorialRecord&)> onContinue);

private:
    void ShowPicture(const Engine::Actor& layout, const TutorialRecord& step);
    void ShowText(const Engine::Actor& layout, const TutorialRecord& step);

    std::function<void(const TutorialRecord&)> onContinue_;
};
