#include "src/shell/enter_name_screen.h"

#include <utility>

#include "src/engine/button.h"
#include "src/engine/transform_actor.h"
#include "src/shell/profile.h"

EnterNameScreen::EnterNameScreen(Done onDone) : onDone_(std::move(onDone)) {
    GetRoot()->InsertChild(LoadLayout("res/json/interface/enter-name.json", false), 0);
    InitEdit();
    GetEdit()->SetText(GetCurrentProfile()->GetName());
    SelectAll();
    SetClickHandler("Ok", [this](Engine::Button*) {
        if (GetEdit()->GetText().empty()) return;
        CloseWith([this] {
            // Taken first: removing the box deletes it with its members.
            Done onDone = std::move(onDone_);
            const std::string name = GetEdit()->GetText();
            Engine::Window* parent = GetParentWindow();
            onDone(true, name);
            if (parent != nullptr) parent->RemoveChildWindow(this);
        });
    });
}
