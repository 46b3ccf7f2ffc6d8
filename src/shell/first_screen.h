#pragma once
// The stand-in first screen until the splash and the menu exist: the preview scene of sprite
// actors, texts, a sound, a comic page, a paragraph with inline pictures, a tooltip, a line of
// text and the "Play" button, whose hover shows its tooltip.
#include "src/engine/window.h"

class CGraphFont;

namespace Game {
class AnimationPlayer;
}

class FirstScreen : public Engine::Window {
public:
    FirstScreen();
    ~FirstScreen() override;

    void OnUpdate(float dt) override;
    void OnRender() override;

private:
    Game::AnimationPlayer* comic_ = nullptr;
    CGraphFont* font_ = nullptr;
};
