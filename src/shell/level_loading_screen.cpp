#include "src/shell/level_loading_screen.h"

#include <utility>

#include "src/level/game_screen.h"
#include "src/shell/map_screen.h"

LevelLoadingScreen::LevelLoadingScreen(std::string levelPath) : levelPath_(std::move(levelPath)) {
    CloseWith([this] {
        auto* level = new GameScreen(GameScreen::LevelNumberOf(levelPath_));
        if (level->BeginLoadLevel(levelPath_) == -1) {
            // Refused with its message: back to the level choice.
            delete level;
            SetScreen(new MapScreen, false);
            return;
        }
        while (level->LoadLevelStep()) {
        }
        SetScreen(level, false);
    });
}
