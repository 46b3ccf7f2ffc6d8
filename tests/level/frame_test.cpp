// The frame around the states: focus loss, deferred completions, late wins, and lists that the
// frame's own callbacks change while it walks them.
#include <gtest/gtest.h>

#include "src/engine/prefab/actor_loader.h"
#include "src/grid/bomb.h"
#include "src/grid/workman.h"
#include "tests/level/level_screen.h"

namespace {

using test::LevelScreenTest;

using Frame = LevelScreenTest;

TEST_F(Frame, LosingFocusOpensTheMenuOnlyWhilePlayingOrAboutToEnd) {
    for (int state = GameScreen::Idle; state <= GameScreen::Over; ++state) {
        SCOPED_TRACE(state);
        SetUp();
        Play(100.0f, 10.0f);
        screen->state_ = state;
        Step();  // active: the focus flag starts over
        screen->state_ = state;
        AppActive = false;
        Step(3);
        const bool opens = state >= GameScreen::Playing && state <= GameScreen::Won;
        EXPECT_EQ(Hud().paused_, opens);
        EXPECT_EQ(screen->GetChildWindow(1)->IsShown(), opens);
        EXPECT_EQ(screen->paused_, opens);
    }
}

TEST_F(Frame, TheMenuClosesOnEscAndLetsTheLevelGoOn) {
    Play(100.0f, 10.0f);
    Hud().OpenInGameMenu();
    Engine::Window* menu = screen->GetChildWindow(1);
    ASSERT_TRUE(menu->IsShown());
    menu->OnKeyReleased(27);
    EXPECT_FALSE(menu->IsShown());
    EXPECT_FALSE(screen->paused_);
    EXPECT_FALSE(Hud().paused_);
    EXPECT_TRUE(Hud().destroyButton_->IsEnabled());
}

// Esc opens the menu under a pointer that rests where "Continue" shows: the first click, with
// no move between, goes on with the level, the first time the menu opens as every later time.
TEST_F(Frame, TheMenuOpenedUnderARestingPointerTakesTheFirstClick) {
    Play(100.0f, 10.0f);
    Hud().OpenInGameMenu();
    Step();
    const Deku2D::Vector2 at =
        test::LevelHarness::HitPoint(*screen->GetChildWindow(1)->GetButton("Continue"));
    Play(100.0f, 10.0f);
    Engine::Window* menu = screen->GetChildWindow(1);
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        harness->MoveTo(at);
        uiForwardMessage(test::LevelHarness::kKeyDown, 27, 0);
        uiForwardMessage(test::LevelHarness::kKeyUp, 27, 0);
        Step();
        ASSERT_TRUE(menu->IsShown());
        uiForwardMessage(test::LevelHarness::kKeyDown, test::LevelHarness::kLeftButton, 0);
        uiForwardMessage(test::LevelHarness::kKeyUp, test::LevelHarness::kLeftButton, 0);
        Step();
        EXPECT_FALSE(menu->IsShown());
        EXPECT_FALSE(screen->paused_);
        Step(30);  // so that the next click is no double click
    }
}

TEST_F(Frame, DeferredCompletionsRunAtTheNextActiveFrame) {
    // Before the briefing closes, so losing the focus opens no menu that would pause the screen.
    screen->state_ = GameScreen::Idle;
    int reports = 0;
    Game::Workman worker;
    worker.SetActionCallback([&reports](Game::Workman*) { ++reports; });
    screen->deferredUnits_.push_back(&worker);
    AppActive = false;
    Step(2);
    EXPECT_EQ(reports, 0);
    AppActive = true;
    Step(2);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(screen->deferredUnits_.empty());
}

TEST_F(Frame, OnlyAPlayingLevelIsWon) {
    for (int state = GameScreen::Idle; state <= GameScreen::Over; ++state) {
        SCOPED_TRACE(state);
        screen->state_ = state;
        screen->WinLevel();
        EXPECT_EQ(screen->state_, state == GameScreen::Playing ? GameScreen::Won : state);
    }
}

TEST_F(Frame, AWinInTheStepWhereTheTimeRunsOutStopsTheClockAndNoDefeatFollows) {
    Play(100.0f, 10.0f);
    Game::GridObject* lastTask = AddObject("Farm");
    lastTask->InternalTimeout = 0.01f;
    lastTask->SetTimeoutCallback([this](Game::GridObject*) { screen->WinLevel(); });
    screen->timeRemaining_ = 0.0f;
    screen->timeElapsed_ = 110.0f;
    Step();
    EXPECT_EQ(screen->state_, GameScreen::Won);
    EXPECT_EQ(screen->timeElapsed_, 110.0f);
    Step();
    EXPECT_EQ(screen->state_, GameScreen::Celebrating);
}

TEST_F(Frame, ATimeoutThatAddsAndRemovesObjectsAndAFuseThatBlowsAnotherAreWalkedSafely) {
    Play(100.0f, 10.0f);
    Game::GridObject* producer = AddObject("Farm");
    Game::GridObject* doomed = AddObject("Bush");
    Game::GridObject* product = nullptr;
    producer->InternalTimeout = 0.01f;
    producer->SetTimeoutCallback([&](Game::GridObject*) {
        product = new Game::GridObject;
        grid->InsertChild(product, 0);
        screen->ReleaseObject(doomed, nullptr);
        doomed->RemoveFromParent();
        delete doomed;
    });
    Game::GridObject* firstBomb = AddObject("bomb_1");
    Game::GridObject* secondBomb = AddObject("bomb_2");
    auto* first = new Game::Bomb(firstBomb);
    auto* second = new Game::Bomb(secondBomb);
    for (Game::Bomb* bomb : {first, second}) {
        bomb->displayObject_ = bomb->GetBombObject();
        bomb->fuseTime_ = 0.01f;
    }
    first->SetCallback([&](Game::Bomb* bomb) {
        std::erase(screen->bombs_, bomb);
        screen->ReleaseObject(bomb->GetBombObject(), nullptr);
        // The blast takes the other bomb with it.
        screen->ReleaseObject(secondBomb, nullptr);
        secondBomb->RemoveFromParent();
        delete secondBomb;
    });
    screen->bombs_ = {first, second};
    Step();
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(grid->GetChild(0), product);
    EXPECT_TRUE(screen->bombs_.empty());
    EXPECT_EQ(grid->IndexOf(firstBomb), -1);
}

}  // namespace
