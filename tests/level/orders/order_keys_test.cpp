// Keys on the easy level: Shift and the debug commands behind the "cheats" switch, Esc and the
// right button in and out of the demolition mode.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "src/grid/grid.h"
#include "src/level/weather/custom_particle_system.h"
#include "src/shell/cursors.h"
#include "src/shell/game_context.h"
#include "tests/level/orders_level.h"

namespace {

using test::OrdersTest;

// Sends key and button messages through the harness and checks the one piece of screen state that
// each should change. The letter commands need both Shift held and the global switch that SetUp
// turns on, so ShiftKey wraps a letter between pressing and releasing Shift. Keys go to the window
// under the pointer, which is why the helpers first move it over the map. The demolition mode is a
// static of GameScreen; tests set it directly, and the base fixture's TearDown clears it.
class OrderKeys : public OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        CheatsEnabled = true;
    }
};

TEST_F(OrderKeys, ShiftFollowsItsKeyAndTheLettersNeedItAndTheSwitch) {
    harness->MoveTo(kGround);
    uiForwardMessage(test::LevelHarness::kKeyDown, 16, 0);
    EXPECT_TRUE(screen->shiftDown_);
    uiForwardMessage(test::LevelHarness::kKeyUp, 16, 0);
    EXPECT_FALSE(screen->shiftDown_);
    // K with Shift wins the level, so a state that is still Playing shows that the bare letter was
    // ignored.
    Key('K');
    EXPECT_EQ(screen->state_, GameScreen::Playing);
    CheatsEnabled = false;
    ShiftKey('K');
    EXPECT_EQ(screen->state_, GameScreen::Playing);
    // The briefing's state takes no key at all.
    CheatsEnabled = true;
    // The switch is on again, so only the state can be what stops the command.
    screen->state_ = GameScreen::Idle;
    ShiftKey('K');
    EXPECT_EQ(screen->state_, GameScreen::Idle);
}

TEST_F(OrderKeys, EachDebugCommandDoesItsOneThing) {
    struct Case {
        const char* what;
        int key;
        // Runs before the key and puts the screen into the case's starting state; check runs after
        // the key.
        std::function<void(GameScreen&)> before;
        std::function<void(GameScreen&)> check;
    };
    const Game::GameResources limits = screen->GetStorageLimits();
    // The speed moves between 0.1, 1 and 10. D takes 10 straight down to 0.1 and 0.1 back to 1,
    // while F takes 0.1 to 1 and 1 to 10.
    const auto timeScale = [](float from, float to) {
        return std::function<void(GameScreen&)>([to](GameScreen& t) { EXPECT_EQ(t.timeScale_, to); });
    };
    const auto scale = [](float from) {
        return std::function<void(GameScreen&)>([from](GameScreen& t) { t.timeScale_ = from; });
    };
    const auto nothing = [](GameScreen&) {};
    const Case cases[] = {
        {"D on 10", 'D', scale(10.0f), timeScale(10.0f, 0.1f)},
        {"D on 0.1", 'D', scale(0.1f), timeScale(0.1f, 1.0f)},
        {"F on 1", 'F', scale(1.0f), timeScale(1.0f, 10.0f)},
        {"F on 0.1", 'F', scale(0.1f), timeScale(0.1f, 1.0f)},
        {"K wins", 'K', nothing, [](GameScreen& t) { EXPECT_EQ(t.state_, GameScreen::Won); }},
        {"L loses", 'L', nothing, [](GameScreen& t) { EXPECT_EQ(t.state_, GameScreen::Lost); }},
        {"K after a defeat", 'K', [](GameScreen& t) { t.state_ = GameScreen::Over; },
         [](GameScreen& t) { EXPECT_EQ(t.state_, GameScreen::Over); }},
        {"L after a defeat", 'L', [](GameScreen& t) { t.state_ = GameScreen::Over; },
         [](GameScreen& t) { EXPECT_EQ(t.state_, GameScreen::Over); }},
        {"L in the celebration", 'L', [](GameScreen& t) { t.state_ = GameScreen::Celebrating; },
         [](GameScreen& t) { EXPECT_EQ(t.state_, GameScreen::Celebrating); }},
        {"M shows the cells", 'M', nothing, [](GameScreen& t) { EXPECT_TRUE(t.grid_->GridVisible); }},
        {"P ends the level's clicks", 'P', nothing, [](GameScreen& t) { EXPECT_TRUE(t.levelOver_); }},
        {"P gives them back", 'P', [](GameScreen& t) { t.levelOver_ = true; },
         [](GameScreen& t) { EXPECT_FALSE(t.levelOver_); }},
        {"R fills the stock", 'R', nothing,
         [limits](GameScreen& t) { EXPECT_EQ(t.grid_->LevelSettings.Resources, limits); }},
        {"Z empties it", 'Z', nothing,
         [](GameScreen& t) { EXPECT_EQ(t.grid_->LevelSettings.Resources, Game::GameResources()); }},
        {"U unlocks every level", 'U', nothing,
         [](GameScreen& t) {
             EXPECT_TRUE(t.debugMaxLevels_);
             EXPECT_EQ(t.GetUnlockedBuildingLevel("Farm"), 4);
         }},
        {"E has no command", 'E', nothing,
         [](GameScreen& t) {
             // A letter without a command must leave the values that the loop has just set.
             EXPECT_EQ(t.state_, GameScreen::Playing);
             EXPECT_EQ(t.timeScale_, 1.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one level, and only these three fields are reset between them. Other
        // effects carry over, so the order of the table matters: Z empties the stock that R has
        // just filled.
        screen->state_ = GameScreen::Playing;
        screen->levelOver_ = false;
        screen->timeScale_ = 1.0f;
        c.before(*screen);
        ShiftKey(c.key);
        c.check(*screen);
    }
}

TEST_F(OrderKeys, IHidesAndShowsTheGridsOwnObjectsAndNDrawsTheDebugOverlayOnAll) {
    Game::GridObject* stone = harness->Find("Stone_1");
    ShiftKey('I');
    EXPECT_FALSE(stone->Visible);
    ShiftKey('I');
    EXPECT_TRUE(stone->Visible);

    // A grid object below another one gets the overlay too.
    Game::GridObject* inner = AddObject(*stone, "Inner");
    ShiftKey('N');
    EXPECT_TRUE(screen->debugDraw_);
    EXPECT_TRUE(stone->DrawGrid && stone->DrawHitBoxes);
    EXPECT_TRUE(inner->DrawGrid && inner->DrawHitBoxes);
    ShiftKey('N');
    EXPECT_FALSE(inner->DrawGrid || inner->DrawHitBoxes);
}

TEST_F(OrderKeys, TStartsAndStopsTheWeatherAndTheCommandsRunAfterTheLevelsEnd) {
    // The type has to be set first, since BuildWeather makes the particle system from it.
    screen->weatherType_ = "Rain";
    screen->BuildWeather();
    ASSERT_NE(screen->weather_, nullptr);
    // The end of the level blocks clicks, but the commands must go on working.
    screen->levelOver_ = true;
    ShiftKey('T');
    EXPECT_TRUE(screen->weatherActive_);
    EXPECT_EQ(screen->weather_->GetState(), Game::CustomParticleSystem::Emitting);
    ShiftKey('T');
    EXPECT_FALSE(screen->weatherActive_);
    EXPECT_EQ(screen->weather_->GetState(), Game::CustomParticleSystem::Stopped);
}

TEST_F(OrderKeys, EscOpensTheMenuOrOnlyEndsTheDemolitionMode) {
    // With the mode on, the first Esc is used up by ending it and must not pause the level. Only
    // the second opens the menu.
    GameScreen::demolitionMode_ = true;
    Key(27);
    EXPECT_FALSE(GameScreen::demolitionMode_);
    EXPECT_FALSE(screen->paused_);
    Key(27);
    EXPECT_TRUE(screen->paused_);
}

TEST_F(OrderKeys, TheRightButtonEndsTheDemolitionModeWithTheDefaultCursor) {
    // The cursors must exist before the click that sets the default one, and they are destroyed
    // only after the comparison has used the handle.
    Game::CreateCursors();
    GameScreen::demolitionMode_ = true;
    // The count is taken before the click, so the check below can ask for exactly one refresh of
    // the building icons.
    const int refreshes = screen->buildingIconRefreshes_;
    Hover(harness->Find("Stone_1"));
    Click(test::LevelHarness::kRightButton);
    EXPECT_FALSE(GameScreen::demolitionMode_);
    EXPECT_EQ(screen->buildingIconRefreshes_, refreshes + 1);
    // If the main cursor could not be created, the platform's arrow is expected in its place.
    EXPECT_EQ(platform::GetCursor(), Game::CursorMain4 ? Game::CursorMain4 : platform::ArrowCursor());
    // The pointer is over an object that could be ordered, so this shows that the right button
    // ends the mode without sending a worker.
    EXPECT_EQ(WorkersHeadingFor(screen->hovered_), 0);
    Game::DestroyCursors();
}

}  // namespace
