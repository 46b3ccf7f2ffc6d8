#pragma once
// The box that asks for the current profile's new name.
// Interim: the name field of res/json/interface/enter-name.json with the current name
// selected; "Ok" with a name reports it, confirmed, in the box's next update and removes the
// box; no Cancel, until the rename box replaces it.
#include <functional>
#include <string>

#include "src/engine/window_with_edit.h"

class EnterNameScreen : public Engine::WindowWithEdit {
public:
    using Done = std::function<void(bool confirmed, std::string name)>;

    explicit EnterNameScreen(Done onDone);

    void OnKeyPressed(int key) override { OnEditKey(key); }
    void OnUpdate(float dt) override { UpdateCaret(dt); }

private:
    Done onDone_;
};
