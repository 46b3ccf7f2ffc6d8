// What the level start puts over the level: the HUD's task list and the weather, stopped.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/engine/rich_text.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"
#include "src/level/weather/custom_particle_system.h"
#include "src/shell/profile.h"
#include "tests/level/level_files.h"
#include "tests/support/headless.h"
#include "tests/support/level_harness.h"

namespace {

// Open writes a small level file with one camp and loads it through the harness, so the tests look
// at what the level start itself has created.
class LevelDisplay : public testing::Test {
protected:
    // A fresh profile keeps the progress of earlier tests from affecting the load.
    void SetUp() override { *GetCurrentProfile() = Profile{}; }

    GameScreen& Open(const std::string& settings) {
        const std::string path =
            folder_.Write("Level1_04.json", test::LevelDocument(settings, {test::CampAt(32, 32)})).string();
        harness_.reset();  // one root window at a time
        harness_ = std::make_unique<test::LevelHarness>(path);
        // An ASSERT cannot be used here, because it returns without a value and this method
        // returns a reference.
        EXPECT_NE(harness_->Screen(), nullptr);
        return *harness_->Screen();
    }

    // Declared before the harness, so it is destroyed after it and the level's file outlasts the
    // screen.
    test::TempFolder folder_;
    std::unique_ptr<test::LevelHarness> harness_;
};

TEST_F(LevelDisplay, TheStartListsEveryTaskInTheHud) {
    GameScreen& screen = Open(R"("TimeGreenSec": "100", "Tasks": [
        {"Text": "TOOLTIP_TIMEBAR", "Targets": ["Camp_1"]},
        {"Text": "TOOLTIP_TIMEBAR_NIGHT", "Targets": ["Camp_1", "Stone_1"]}])");
    EXPECT_EQ(screen.hud_->taskList_->GetInlineActors().size(), 2u);
    // A refresh has to rebuild the list, not add to it; otherwise the two icons would become four.
    screen.RefreshHudTasks();
    EXPECT_EQ(screen.hud_->taskList_->GetInlineActors().size(), 2u);
}

TEST_F(LevelDisplay, RainSnowAndSmokeComeStoppedOnTopOfTheLevelAndOtherTypesBringNone) {
    struct Case {
        const char* type;
        bool weather;
        bool sound;
    };
    // Rain alone brings a sound. An empty type and an unknown one are treated alike, with neither
    // weather nor sound.
    for (const Case& c : {Case{"Rain", true, true}, Case{"Snow", true, false}, Case{"Smoke", true, false},
                          Case{"", false, false}, Case{"Hail", false, false}}) {
        GameScreen& screen = Open(std::string(R"("TimeGreenSec": "100", "WeatherType": ")") + c.type + "\"");
        EXPECT_EQ(screen.weather_ != nullptr, c.weather) << c.type;
        EXPECT_EQ(screen.weatherSound_ != nullptr, c.sound) << c.type;
        if (!c.weather) continue;
        // The weather has to be the root's first child to lie on top of the level.
        EXPECT_EQ(screen.GetRoot()->GetChild(0), screen.weather_);
        EXPECT_EQ(screen.weather_->GetState(), Game::CustomParticleSystem::Stopped);
        // Sixty steps give a running system time to emit; an empty pool shows that it really
        // stands still.
        harness_->Step(60);
        EXPECT_TRUE(screen.weather_->GetPool().empty()) << "the weather cycle starts it";
    }
}

}  // namespace
