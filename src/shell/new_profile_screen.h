#pragma once
// The box that asks for a new profile's name.
// Interim: the name field of res/json/interface/enter-name.json; "Ok" with a name reports it
// with the mode NORMAL, confirmed, and closes; no mode buttons and no Cancel, until the
// new-profile box replaces it.
#include <functional>
#include <string>

#include "src/engine/window_with_edit.h"
#include "src/shell/game_mode.h"

class NewProfileScreen : public Engine::WindowWithEdit {
public:
    using Done = std::function<void(const std::string& name, Game::EGameMode mode, bool confirmed)>;

    NewProfileScreen(bool firstProfile, Done onDone);

    void OnKeyPressed(int key) override { OnEditKey(key); }
    void OnUpdate(float dt) override { UpdateCaret(dt); }

    bool IsFirstProfile() const { return firstProfile_; }

private:
    Done onDone_;
    bool firstProfile_;
};
