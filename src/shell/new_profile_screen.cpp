/*
 * Runs the box where a new player types a name and picks one of four modes. The constructor loads
 * the layout, empties the field and wires the buttons; OnUpdate then refreshes the covers, Ok and
 * Cancel from the field's current text. Ok, Cancel and Enter all end in Finish, which hands the
 * result to the completion.
 */
#include "src/shell/new_profile_screen.h"

#include <utility>

#include "src/engine/button.h"
#include "src/engine/transform_actor.h"
#include "src/engine/utils/sound_effect.h"
#include "src/grid/grid_object.h"
#include "src/shell/profile_name.h"

namespace {

constexpr const char* kLayout = "res/json/interface/new-profile.json";
constexpr int kEnter = 13;
const char* const kModeWords[4] = {"Hard", "Normal", "Easy", "Relax"};

void Show(Engine::Actor* actor, bool visible) {
    if (actor != nullptr) actor->SetVisible(visible);
}

}  // namespace

NewProfileScreen::NewProfileScreen(bool firstProfile, Completion onDone)
    : onDone_(std::move(onDone)), firstProfile_(firstProfile) {
    GetRoot()->InsertChild(LoadLayout(kLayout, false), 0);
    Engine::Utils::PlaySoundEffect("res/sounds/m_scroll.ogg");
    InitEdit();
    edit_->SetText("");
    SelectAll();
    cover12_ = FindObject("cover_12");
    cover1_ = FindObject("cover_1");
    cover2_ = FindObject("cover_2");
    UpdateControls();
    // Indexes 0..3 hold the On buttons and 4..7 the Off ones, so k and k + 4 are the two faces of
    // one mode.
    for (int k = 0; k < 4; ++k) {
        modeButtons_[k] = GetButton(std::string(kModeWords[k]) + "On");
        modeButtons_[k + 4] = GetButton(std::string(kModeWords[k]) + "Off");
        Show(modeButtons_[k], false);
    }
    Show(modeButtons_[selectedMode_ + 4], false);
    Show(modeButtons_[selectedMode_], true);
    for (int j = 0; j < 8; ++j) {
        SetClickHandler(modeButtons_[j]->GetUniqueName(), [this, j](Engine::Button*) {
            if (j != selectedMode_) SelectMode(j);
        });
    }
    SetClickHandler("Ok", [this](Engine::Button*) { Finish(true); });
    SetClickHandler("Cancel", [this](Engine::Button*) { Finish(false); });
}

void NewProfileScreen::Finish(bool confirmed) {
    // Once: a second click or key before the box is gone reports nothing.
    if (IsClosing()) return;
    const std::string name = TrimProfileName(edit_->GetText());
    edit_->SetText(name);
    const auto mode = static_cast<Game::EGameMode>(selectedMode_);
    // The callback is copied out first, so that the call after Close does not depend on the box's
    // own member.
    Completion onDone = onDone_;
    Close();
    onDone(name, mode, confirmed);
}

// From mode 1, a click on button 7 swaps 1 for 5, makes 7 % 4 = 3 the mode, then hides 7 and shows
// (7 + 4) % 8 = 3.
void NewProfileScreen::SelectMode(int j) {
    Show(modeButtons_[selectedMode_], false);
    Show(modeButtons_[selectedMode_ + 4], true);
    selectedMode_ = j % 4;
    Show(modeButtons_[j], false);
    Show(modeButtons_[(j + 4) % 8], true);
}

void NewProfileScreen::UpdateControls() {
    const bool empty = edit_->GetText().empty();
    Show(cover12_, firstProfile_ && empty);
    Show(cover1_, !firstProfile_ && empty);
    Show(cover2_, firstProfile_ && !empty);
    Show(GetButton("Cancel"), !firstProfile_);
    Show(GetButton("Ok"), !empty);
}

void NewProfileScreen::OnUpdate(float dt) {
    UpdateCaret(dt);
    UpdateControls();
}

void NewProfileScreen::OnKeyPressed(int key) {
    if (edit_->GetText().empty()) return;
    OnEditKey(key);
    if (key == kEnter) Finish(true);
}
