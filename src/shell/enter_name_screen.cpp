/*
 * Edits the profile's name in a box. Each update shows either Ok or cover_1, depending on whether
 * the field is empty. Ok, Enter and Cancel all meet in Finish, which defers the closing and then
 * hands the result to the caller.
 */
#include "src/shell/enter_name_screen.h"

#include <utility>

#include "src/engine/button.h"
#include "src/engine/transform_actor.h"
#include "src/engine/utils/sound_effect.h"
#include "src/grid/grid_object.h"
#include "src/shell/profile.h"
#include "src/shell/profile_name.h"

namespace {

constexpr const char* kLayout = "res/json/interface/enter-name.json";
constexpr int kEnter = 13;

}  // namespace

EnterNameScreen::EnterNameScreen(Completion onDone) : onDone_(std::move(onDone)) {
    GetRoot()->InsertChild(LoadLayout(kLayout, false), 0);
    InitEdit();
    Engine::Utils::PlaySoundEffect("res/sounds/m_scroll.ogg");
    // Set first, so that SelectAll below takes in the name.
    edit_->SetText(GetCurrentProfile()->GetName());
    SelectAll();
    cover1_ = FindObject("cover_1");
    if (cover1_ != nullptr) cover1_->SetVisible(false);
    SetClickHandler("Cancel", [this](Engine::Button*) { Finish(false); });
    SetClickHandler("Ok", [this](Engine::Button*) { Finish(true); });
}

void EnterNameScreen::OnUpdate(float dt) {
    UpdateCaret(dt);
    const bool empty = edit_->GetText().empty();
    // The cover may be missing from the layout; the Ok button may not.
    if (cover1_ != nullptr) cover1_->SetVisible(empty);
    GetButton("Ok")->SetVisible(!empty);
}

void EnterNameScreen::OnKeyPressed(int key) {
    // Also keeps the key from OnEditKey, not just Enter from Finish.
    if (edit_->GetText().empty()) return;
    OnEditKey(key);
    if (key == kEnter) Finish(true);
}

// The completion gets the field's text after Cancel too, so it must look at confirmed before using
// the name.
void EnterNameScreen::Finish(bool confirmed) {
    CloseWith([this, confirmed] {
        // Taken first: removing the box deletes it with its members.
        Completion onDone = std::move(onDone_);
        const std::string name = TrimProfileName(edit_->GetText());
        edit_->SetText(name);
        if (GetParentWindow() != nullptr) GetParentWindow()->RemoveChildWindow(this);
        if (onDone) onDone(confirmed, name);
    });
}
