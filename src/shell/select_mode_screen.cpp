/*
 * Lets the player pick one of four modes through eight buttons and writes the pick to the current
 * profile. The constructor sets the buttons from the profile's mode, a click moves selectedMode_
 * and swaps buttons, and only Ok changes the profile; Cancel just closes.
 */
#include "src/shell/select_mode_screen.h"

#include <string>

#include "src/engine/button.h"
#include "src/engine/layout_objects.h"
#include "src/engine/transform_actor.h"
#include "src/engine/utils/sound_effect.h"
#include "src/shell/profile.h"

namespace {

constexpr const char* kLayout = "res/json/interface/select-mode.json";
constexpr const char* kModeWords[4] = {"Hard", "Normal", "Easy", "Relax"};

}  // namespace

SelectModeScreen::SelectModeScreen() {
    GetRoot()->InsertChild(LoadLayout(kLayout, false), 0);
    Engine::Utils::PlaySoundEffect("res/sounds/m_scroll.ogg");
    selectedMode_ = static_cast<int>(GetCurrentProfile()->mode);
    for (int mode = 0; mode < 4; ++mode) {
        for (int off = 0; off < 2; ++off) {
            const std::string name = std::string(kModeWords[mode]) + (off ? "Off" : "On");
            modeButtons_[mode + off * 4] =
                Engine::RequireLayoutObject<Engine::Button>(GetRoot(), kLayout, name);
        }
        Show(mode, false);
    }
    Show(selectedMode_ + 4, false);
    Show(selectedMode_, true);
    for (int i = 0; i < 8; ++i)
        modeButtons_[i]->onClick_ = [this, i](Engine::Button*) {
            if (i != selectedMode_) SelectMode(i);
        };
    SetClickHandler("Ok", [this](Engine::Button*) { OnOkClicked(); });
    SetClickHandler("Cancel", [this](Engine::Button*) { Close(); });
}

void SelectModeScreen::Show(int i, bool shown) {
    modeButtons_[i]->SetVisible(shown);
}

void SelectModeScreen::SelectMode(int i) {
    Show(selectedMode_, false);
    Show(selectedMode_ + 4, true);
    // For Easy's Off button i is 6: the mode becomes 2, button 6 is hidden and (6 + 4) % 8 = 2,
    // Easy's On button, is shown.
    selectedMode_ = i % 4;
    Show(i, false);
    Show((i + 4) % 8, true);
}

void SelectModeScreen::OnOkClicked() {
    Profile* profile = GetCurrentProfile();
    // Stored before GetLastAvailableLevel runs, so that call sees the new mode. The level is
    // replaced even when the mode stays the same.
    profile->mode = static_cast<Game::EGameMode>(selectedMode_);
    profile->level = profile->GetLastAvailableLevel();
    profile->Save();
    Close();
}
