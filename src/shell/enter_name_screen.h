#pragma once
// The box that renames the current profile: the field opens with the display name selected.
// Its completion runs once, in the update after Ok, Enter or Cancel, with whether the name was
// confirmed and the field's text without the blanks at its ends (which the field then shows);
// the box is then removed. An empty field confirms nothing: Ok is hidden and Enter ignored,
// since an empty identifier cannot name a profile.
#include <functional>
#include <string>

#include "src/engine/window_with_edit.h"

namespace Game {
class GridObject;
}

class EnterNameScreen : public Engine::WindowWithEdit {
public:
    using Completion = std::function<void(bool confirmed, std::string name)>;

    explicit EnterNameScreen(Completion onDone);

    void OnKeyPressed(int key) override;
    void OnUpdate(float dt) override;
    void Finish(bool confirmed);

private:
    Game::GridObject* cover1_ = nullptr;
    Completion onDone_;
};
