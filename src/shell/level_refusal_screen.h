#pragma once
// The box that tells the player a level file was refused: its title, the refusal's lines held
// to the box (a line wider than the box wraps at its blanks, a word wider than the box breaks
// across lines; when they are more than the box holds, the longest paragraphs are cut first,
// ending in "...", and the line that counts the findings left to the log is never cut), and Ok
// (or Enter, or Esc), which closes the box and runs the action the opener gave.
#include <functional>
#include <string>
#include <vector>

#include "src/engine/window.h"
#include "src/level/check/level_refusal.h"

namespace Engine {
class TextActor;
}

class LevelRefusalScreen : public Engine::Window {
public:
    LevelRefusalScreen(const Game::LevelRefusal& refusal, std::function<void()> onOk);

    // Opens the box over the parent window, or as the screen without one, and answers true.
    // Where boxes are answered unattended (no display, WAYFORGE_HEADLESS=1) the box goes to
    // the log and standard error instead and the answer is false: the caller goes on as after Ok.
    static bool Open(Engine::Window* parent, const Game::LevelRefusal& refusal, std::function<void()> onOk);

    void OnKeyPressed(int key) override;
    const std::vector<Engine::TextActor*>& GetLines() const { return lines_; }

private:
    void OnOk();

    std::function<void()> onOk_;
    std::vector<Engine::TextActor*> lines_;
};
