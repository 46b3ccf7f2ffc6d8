#include "src/shell/in_game_menu_screen.h"

#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"

InGameMenuScreen::InGameMenuScreen() : MessageScreen({"Menu"}) {
    windowName_ = "InGameMenu";
    closesOnEsc_ = true;
}

void InGameMenuScreen::OnDismiss() {
    Hide();
    if (auto* level = dynamic_cast<GameScreen*>(GetParentWindow())) {
        level->paused_ = false;
        level->SetCometsPaused(false);
    }
    if (Game::HUD::current_ != nullptr) {
        Game::HUD::current_->paused_ = false;
        Game::HUD::current_->EnableDestroyButton();
    }
}
