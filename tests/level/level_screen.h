#pragma once
// The level screen under test: the working folder is a copy of the sample game data with its
// resource manifest loaded; a screen gets its HUD built, a grid of free ground and a running
// clock through the screen's own seams, and is stepped in 16 ms frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/engine/distortion_mesh.h"
#include "src/grid/grid.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"
#include "src/shell/game_context.h"
#include "src/shell/profile.h"
#include "src/widgets/tooltip.h"

namespace test {

class LevelScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppActive = true;
        *GetCurrentProfile() = Profile{};
        GameScreen::levelNumber_ = 5;
        screen = std::make_unique<GameScreen>(5);
        screen->hud_->Build({});
        grid = new Game::Grid;
        grid->SetCellsData(std::string(Game::GridLayer::kCells, '1'));
        grid->BuildPathMap();
        screen->AttachGrid(grid);
    }

    // The level runs with the given clock.
    void Play(float green, float red) {
        screen->StartClock(green, red);
        screen->state_ = GameScreen::Playing;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) screen->Update(16);
    }
    // A grid object that stands on one cell of the grid.
    Game::GridObject* AddObject(const std::string& name) {
        auto* object = new Game::GridObject;
        object->SetUniqueName(name);
        object->SetGrid("0,0,1");
        grid->AddChild(object);
        return object;
    }
    Game::HUD& Hud() { return *screen->hud_; }
    // Where the clock bar's fill ends, in pixels from its left edge.
    float TimeBarEnd() const { return screen->hud_->timeBarFill_->GetVertex(2, 0).position->x; }

    std::unique_ptr<GameScreen> screen;
    Game::Grid* grid = nullptr;
};

}  // namespace test
