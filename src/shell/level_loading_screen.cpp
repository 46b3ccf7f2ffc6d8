#include "src/shell/level_loading_screen.h"

#include <utility>

#include "src/level/game_screen.h"
#include "src/shell/map_screen.h"

LevelLoadingScreen::LevelLoadingScreen(std::string levelPath)
    : gameScreen_(new GameScreen(GameScreen::LevelNumberOf(levelPath))) {
    quantCount_ = gameScreen_->BeginLoadLevel(levelPath);
}

LevelLoadingScreen::~LevelLoadingScreen() {
    // Still here unless it was installed.
    delete gameScreen_;
}

void LevelLoadingScreen::OnUpdate(float) {
    if (quantCount_ == -1 || gameScreen_->loadRefused_) {
        CloseWith([] { Engine::Window::SetScreen(new MapScreen, false); });
        return;
    }
    if (gameScreen_->LoadLevelStep() || gameScreen_->loadRefused_) return;
    CloseWith([this] {
        GameScreen* level = std::exchange(gameScreen_, nullptr);
        Engine::Window::SetScreen(level, false);
    });
}
