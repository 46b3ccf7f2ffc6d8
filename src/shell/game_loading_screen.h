#pragma once
// The second screen of a normal start: it fills the level-restrictions cache and prepares the
// map one small step per update while a radial bar grows, then fades to black and opens the
// main menu. The loading runs once per program start.
#include "src/engine/window.h"

namespace Game {
class RadialBar;
}

// Position 0..3 in the order HARD, NORMAL, EASY, RELAX of the mode read next; 4 when all are.
extern int LoadingModeCursor;
// Loading steps done and expected.
extern int LoadingProgressCount;
extern int LoadingProgressTotal;

class GameLoadingScreen : public Engine::Window {
public:
    GameLoadingScreen();

    // One loading step.
    void OnUpdate(float dt) override;

    Game::RadialBar* GetBar() const { return bar_; }
    bool IsFadingOut() const { return fadingOut_; }

private:
    bool fadingOut_ = false;
    Game::RadialBar* bar_ = nullptr;
};
