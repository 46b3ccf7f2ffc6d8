#pragma once
// The stand-in name box until the profile boxes exist: the name field of
// res/json/interface/enter-name.json over the darkened screen, its default name selected, closed
// by "Ok".
#include "src/engine/window_with_edit.h"

class NameBox : public Engine::WindowWithEdit {
public:
    NameBox();

    void OnKeyPressed(int key) override { OnEditKey(key); }
    void OnUpdate(float dt) override { UpdateCaret(dt); }
};
