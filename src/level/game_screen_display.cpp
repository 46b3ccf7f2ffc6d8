// What the level screen shows over the level besides its objects: the HUD's task list and the
// weather.
#include "src/engine/rich_text.h"
#include "src/grid/grid.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"
#include "src/level/weather/custom_particle_system.h"
#include "src/level/weather/weather.h"

void GameScreen::RefreshHudTasks() {
    hud_->taskList_->Clear();
    for (const Game::LevelTask& task : grid_->LevelSettings.Tasks) hud_->AddTaskLine(task);
}

void GameScreen::BuildWeather() {
    weather_ = Game::CreateWeather(gameSettings_.WeatherSettings, weatherType_);
    if (weather_ != nullptr) GetRoot()->InsertChild(weather_, 0);
}
