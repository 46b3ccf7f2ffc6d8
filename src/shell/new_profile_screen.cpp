#include "src/shell/new_profile_screen.h"

#include <utility>

#include "src/engine/button.h"
#include "src/engine/transform_actor.h"

NewProfileScreen::NewProfileScreen(bool firstProfile, Done onDone)
    : onDone_(std::move(onDone)), firstProfile_(firstProfile) {
    GetRoot()->InsertChild(LoadLayout("res/json/interface/enter-name.json", false), 0);
    InitEdit();
    GetEdit()->SetText("");
    SelectAll();
    SetClickHandler("Ok", [this](Engine::Button*) {
        if (GetEdit()->GetText().empty()) return;
        onDone_(GetEdit()->GetText(), Game::EGameMode::NORMAL, true);
        Close();
    });
}
