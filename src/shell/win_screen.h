#pragma once
// The box that announces a won level: its title and background slide in from above; a left
// click or 8 seconds close it, and then the level screen's callback runs (the statistics).
#include <functional>

#include "src/engine/window.h"

namespace Engine {
class RichText;
}

class WinScreen : public Engine::Window {
public:
    explicit WinScreen(std::function<void()> onClose);

    void OnKeyPressed(int key) override;
    void OnUpdate(float dt) override;

private:
    // Deferred: the callback runs at the box's next update, the box goes at the one after.
    void CloseAndReport();

    Engine::RichText* winText_ = nullptr;
    float elapsed_ = 0.0f;
    std::function<void()> onClose_;
};
