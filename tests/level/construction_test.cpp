// What a new level screen holds before any level is loaded (its workers come with the level), and
// that it lets go of it all.
#include <gtest/gtest.h>

#include "src/engine/text_actor.h"
#include "src/grid/bird.h"
#include "src/grid/workman.h"
#include "tests/level/level_screen.h"

namespace {

// A screen as it stands before any level is loaded.
class Construction : public testing::Test {
protected:
    void SetUp() override {
        *GetCurrentProfile() = Profile{};
        screen = std::make_unique<GameScreen>(5);
    }
    Game::HUD& Hud() { return *screen->hud_; }

    std::unique_ptr<GameScreen> screen;
};

TEST_F(Construction, TheScreenLoadsTheBirdTheFireworkPointsAndTheSettingsAndTheLevelThePool) {
    // The workers' template is checked with the level, so they come with an accepted one.
    EXPECT_TRUE(screen->workmanPool_.empty());
    ASSERT_EQ(screen->fireworkPoints_.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(screen->fireworkPoints_[i]->GetParent(), screen->GetRoot());
        EXPECT_FALSE(screen->fireworkPoints_[i]->DrawGrid);
        EXPECT_EQ(screen->fireworkSchedule_[i].point, static_cast<int>(i));
        EXPECT_GE(screen->fireworkSchedule_[i].nextTime, 0.0f);
        EXPECT_LE(screen->fireworkSchedule_[i].nextTime, 2.99f);
    }
    ASSERT_NE(screen->bird_, nullptr);
    EXPECT_EQ(screen->bird_->speed_, 180.0f);
    EXPECT_EQ(screen->bird_->GetActor()->GetParent(), screen->GetRoot());
    EXPECT_EQ(screen->gameSettings_.UnitNormalSpeed, 120.0f);
    EXPECT_EQ(screen->debugText_->GetText(), "no level loaded");
    ASSERT_EQ(screen->GetChildWindowCount(), 2);
    EXPECT_EQ(screen->GetChildWindow(0), screen->hud_);
    EXPECT_EQ(screen->GetChildWindow(1)->GetName(), "InGameMenu");
    EXPECT_FALSE(screen->GetChildWindow(1)->IsShown());
    EXPECT_EQ(Hud().levelNumber_, 6);
    EXPECT_EQ(GameScreen::current_, screen.get());
    ASSERT_GT(screen->BeginLoadLevel("res/json/levels/level1_01.json"), 0);
    ASSERT_EQ(screen->workmanPool_.size(), 5u);
    for (Game::Workman* worker : screen->workmanPool_) {
        ASSERT_NE(worker, nullptr);
        EXPECT_EQ(worker->GetParent(), nullptr);
    }
}

TEST_F(Construction, LeavingClearsTheCurrentScreenUnlessTheNextOneIsAlreadyThere) {
    GameScreen* first = screen.get();
    auto next = std::make_unique<GameScreen>(6);
    screen.reset();
    EXPECT_EQ(GameScreen::current_, next.get());
    EXPECT_NE(first, next.get());
    next.reset();
    EXPECT_EQ(GameScreen::current_, nullptr);
}

}  // namespace
