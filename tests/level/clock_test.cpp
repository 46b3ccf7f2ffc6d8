// The level clock: defeat on time, the evening, the elapsed time and relax mode.
#include <gtest/gtest.h>

#include "src/engine/localize.h"
#include "tests/level/level_screen.h"

namespace {

using test::LevelScreenTest;

using Clock = LevelScreenTest;

// Play takes the green time and the evening time in seconds, and a step lasts 0.016 s. Sixty steps
// make 0.96 s, well past the 0.1 s of evening, so the clock stands at zero and still brings no
// defeat.
TEST_F(Clock, ALevelWithoutGreenTimeNeverEndsOnTime) {
    Play(0.0f, 0.1f);
    Step(60);
    EXPECT_EQ(screen->timeRemaining_, 0.0f);
    EXPECT_EQ(screen->state_, GameScreen::Playing);
    EXPECT_FALSE(screen->levelOver_);
}

TEST_F(Clock, TheDefeatComesOnTheFrameAfterTheTimeRanOutAndNotWhileFrozen) {
    Play(0.02f, 0.0f);
    Step(2);  // 0.02 s: 0.004 left, then 0
    EXPECT_EQ(screen->timeRemaining_, 0.0f);
    EXPECT_EQ(screen->state_, GameScreen::Playing);
    Step();
    EXPECT_EQ(screen->state_, GameScreen::Lost);
    Step();
    EXPECT_EQ(screen->state_, GameScreen::Over);
    EXPECT_TRUE(screen->levelOver_);
    ASSERT_EQ(screen->GetChildWindowCount(), 3);  // the HUD, the menu, the defeat

    SetUp();
    Play(0.02f, 0.0f);
    screen->clockFrozen_ = true;
    Step(30);
    EXPECT_EQ(screen->state_, GameScreen::Playing);
    EXPECT_FLOAT_EQ(screen->timeRemaining_, 0.02f);
}

TEST_F(Clock, TheEveningStartsOnceAndTintsTheGridOverFiveSeconds) {
    Play(0.1f, 0.05f);
    // Of 0.15 s in all, five steps leave 0.07 s, more than the 0.05 s of evening; two more leave
    // 0.038 s, so the evening has begun.
    Step(5);
    EXPECT_FALSE(screen->eveningStarted_);
    Step(2);
    EXPECT_TRUE(screen->eveningStarted_);
    // These 6.4 s outlast the five-second tint. The time runs out early among them, so the tint
    // and the notice's fade must go on after that.
    Step(400);
    // The evening notice was shown and has faded after its two seconds.
    EXPECT_EQ(Hud().nightTooltip_->GetTitleActor()->GetDisplayText(), Localize("TOOLTIP_TIMEBAR_NIGHT"));
    EXPECT_FALSE(Hud().nightTooltipShown_);
    EXPECT_FALSE(Hud().nightTooltip_->IsVisible());
    EXPECT_EQ(grid->Color.ToArgb(), 0xFFCBCBE4u);
    EXPECT_FALSE(Hud().sunHolder_->IsVisible());

    SetUp();
    Play(0.0f, 5.0f);
    Step();
    EXPECT_TRUE(screen->eveningStarted_);
}

TEST_F(Clock, TheElapsedTimeIsCappedAndCountsWhileFrozen) {
    Play(0.05f, 0.05f);
    // Thirty steps make 0.48 s, but the count stops at the level's whole time, 0.05 + 0.05.
    Step(30);
    EXPECT_FLOAT_EQ(screen->timeElapsed_, 0.1f);

    SetUp();
    Play(1.0f, 1.0f);
    screen->clockFrozen_ = true;
    Step(10);
    EXPECT_FLOAT_EQ(screen->timeRemaining_, 2.0f);
    EXPECT_NEAR(screen->timeElapsed_, 0.16f, 1e-5f);
}

TEST_F(Clock, RelaxModeNeverLosesAndStopsCountingWhileFrozenOrRunOut) {
    GetCurrentProfile()->mode = Game::EGameMode::RELAX;
    Play(0.02f, 0.0f);
    Step(30);
    EXPECT_EQ(screen->state_, GameScreen::Playing);
    EXPECT_EQ(screen->timeRemaining_, 0.0f);
    // Two whole frames are counted, the second of which empties the 0.02 s; the other 28 add
    // nothing.
    EXPECT_NEAR(screen->timeElapsed_, 0.032f, 1e-5f);
    EXPECT_EQ(TimeBarEnd(), Hud().timeBarFill_->GetSprite().GetCurrentFrame().Width);  // never set

    SetUp();
    GetCurrentProfile()->mode = Game::EGameMode::RELAX;
    Play(1.0f, 0.0f);
    screen->clockFrozen_ = true;
    Step(10);
    // The same ten frozen steps count 0.16 s outside relax mode.
    EXPECT_EQ(screen->timeElapsed_, 0.0f);
}

}  // namespace
