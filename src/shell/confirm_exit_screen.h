#pragma once
// The yes/no question box: shows a translated question and runs the caller's action on Yes;
// No and Esc only close it.
#include <functional>
#include <string>

#include "src/engine/window.h"

namespace Engine {
class Button;
}

class ConfirmExitScreen : public Engine::Window {
public:
    using OnYes = std::function<void(Engine::Button*)>;

    ConfirmExitScreen(const std::string& textKey, OnYes onYes);

    void OnKeyPressed(int key) override;

private:
    // The box goes at its parent's next update; the action, which may replace every screen,
    // runs while it still exists (the window runs a copy of the click handler, onYes's owner).
    void OnYesClicked(Engine::Button* button, const OnYes& onYes);
};
