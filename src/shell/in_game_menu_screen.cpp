/*
 * Wires the pause menu's buttons to the level screen that holds it as a child window. Continue and
 * a released Esc undo the pause in place, while Restart and Map go through a confirmation box and
 * then close the level screen, not just the menu. LevelRestart takes no argument and reads the
 * level and the mode from the current state when it runs.
 */
#include "src/shell/in_game_menu_screen.h"

#include "src/engine/button.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/transform_actor.h"
#include "src/level/current_level.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"
#include "src/shell/confirm_exit_screen.h"
#include "src/shell/level_files.h"
#include "src/shell/level_loading_screen.h"
#include "src/shell/map_screen.h"
#include "src/shell/options_screen.h"
#include "src/shell/profile.h"

namespace {

constexpr int kEsc = 27;

}  // namespace

InGameMenuScreen::InGameMenuScreen() {
    GetRoot()->InsertChild(LoadLayout("res/json/interface/in-game-menu.json", false), 0);
    GetDarkening()->SetVisible(false);
    windowName_ = "InGameMenu";
    SetClickHandler("Continue", [this](Engine::Button*) { Resume(); });
    SetClickHandler("Restart",
                    [this](Engine::Button*) { ConfirmLevelSwitch("CONFIRM_RESTART_GAME", LevelRestart); });
    SetClickHandler("Options", [this](Engine::Button*) { AddChildWindow(new OptionsScreen); });
    SetClickHandler("Map",
                    [this](Engine::Button*) { ConfirmLevelSwitch("CONFIRM_RETURN_TO_MAP", SwitchToMap); });
    SetClickHandler("Exit", [this](Engine::Button*) {
        AddChildWindow(
            new ConfirmExitScreen("CONFIRM_EXIT_GAME", [](Engine::Button*) { SetScreen(nullptr, true); }));
    });
}

void InGameMenuScreen::ConfirmLevelSwitch(const char* textKey, Action action) {
    // The lambda captures the menu, so GetParentWindow gives the level screen and not the parent
    // of the box.
    AddChildWindow(new ConfirmExitScreen(
        textKey, [this, action](Engine::Button*) { GetParentWindow()->CloseWith(action); }));
}

void InGameMenuScreen::Resume() {
    // Level and HUD each hold a pause flag, so both are cleared; under another kind of parent the
    // menu only hides.
    if (auto* level = dynamic_cast<GameScreen*>(GetParentWindow())) {
        level->paused_ = false;
        level->hud_->paused_ = false;
        level->SetCometsPaused(false);
        level->hud_->EnableDestroyButton();
    }
    Hide();
}

void InGameMenuScreen::OnKeyReleased(int key) {
    if (key == kEsc) Resume();
}

void LevelRestart() {
    Profile* profile = GetCurrentProfile();
    profile->level = CurrentLevelIndex;
    // Index 12 in NORMAL mode loads res/json/Levels/level2_03.json again.
    Engine::Window::SetScreen(new LevelLoadingScreen(LevelFilePath(profile->mode, CurrentLevelIndex)), false);
}

void SwitchToMap() {
    Engine::Window::SetScreen(new MapScreen, false);
}
