#pragma once
// The level screen under test: the working folder is a copy of the sample game data with its
// resource manifest loaded; each test plays a level of free ground with one camp, written with
// the clock it asks for and opened through the harness as the program opens it, with its
// briefing pressed away; it is stepped in 16 ms frames.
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
#include "tests/level/level_files.h"
#include "tests/support/headless.h"
#include "tests/support/level_harness.h"

namespace test {

// A level file of free ground with a camp in the north-west.
inline std::string FreeGroundLevel(float green, float red) {
    return LevelDocument(
        R"("TimeGreenSec": ")" + std::to_string(green) + R"(", "TimeRedSec": ")" + std::to_string(red) + "\"",
        {CampAt(32, 32)});
}

class LevelScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        *GetCurrentProfile() = Profile{};
        Open(100.0f, 10.0f);
    }

    // The level runs with the given clock.
    void Play(float green, float red) {
        Open(green, red);
        screen->state_ = GameScreen::Playing;
    }
    void Step(int frames = 1) { harness->Step(frames); }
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

    std::unique_ptr<LevelHarness> harness;
    GameScreen* screen = nullptr;
    Game::Grid* grid = nullptr;

private:
    // The briefing is pressed away and its close run; the level then waits
    // in Idle until a test plays it.
    void Open(float green, float red) {
        harness.reset();
        // The name gives level index 5.
        const std::string path = folder_.Write("Level1_06.json", FreeGroundLevel(green, red)).string();
        harness = std::make_unique<LevelHarness>(path);
        screen = harness->Screen();
        ASSERT_NE(screen, nullptr);
        grid = screen->grid_;
        harness->CloseBriefing();
        ASSERT_EQ(screen->GetChildWindowCount(), 2) << "the briefing is still open";
        AppActive = true;
        screen->state_ = GameScreen::Idle;
        // The step that removed the briefing ran the clock once: the tests start it full.
        screen->timeRemaining_ = green + red;
        screen->timeElapsed_ = 0.0f;
    }

    TempFolder folder_;
};

}  // namespace test
