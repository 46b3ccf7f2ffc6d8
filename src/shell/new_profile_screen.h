#pragma once
// The box that asks for a new player's name and difficulty mode. It reports to its completion
// once, with the field's text without the blanks at its ends (which the field then shows), the
// chosen mode and whether Ok (or Enter) confirmed it, then closes; its creator decides what the
// name becomes. The first profile's box has no Cancel.
#include <functional>
#include <string>

#include "src/engine/window_with_edit.h"
#include "src/shell/game_mode.h"

namespace Game {
class GridObject;
}

class NewProfileScreen : public Engine::WindowWithEdit {
public:
    using Completion = std::function<void(const std::string& name, Game::EGameMode mode, bool confirmed)>;

    NewProfileScreen(bool firstProfile, Completion onDone);

    // Enter confirms like Ok; while the field is empty no key does anything.
    void OnKeyPressed(int key) override;
    void OnUpdate(float dt) override;

    // j 0..3 an On button, 4..7 an Off one: the mode j mod 4 becomes the chosen one.
    void SelectMode(int j);
    // The covers, Cancel and Ok by the first-profile flag and whether the field is empty.
    void UpdateControls();

    int GetSelectedMode() const { return selectedMode_; }
    // The box that makes the first profile has no Cancel.
    bool IsFirstProfile() const { return firstProfile_; }
    Engine::Button* GetModeButton(int j) const { return modeButtons_[j]; }

private:
    void Finish(bool confirmed);

    Completion onDone_;
    Engine::Button* modeButtons_[8] = {};
    int selectedMode_ = static_cast<int>(Game::EGameMode::NORMAL);
    Game::GridObject* cover12_ = nullptr;
    Game::GridObject* cover1_ = nullptr;
    Game::GridObject* cover2_ = nullptr;
    bool firstProfile_ = false;
};
