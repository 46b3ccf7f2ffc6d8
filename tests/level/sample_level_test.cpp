// The sample level played headless as the program plays it: it opens with its briefing, a
// click starts it, the clock runs through the evening into the defeat, and leaving it leaves
// nothing behind.
#include <gtest/gtest.h>
#include <malloc.h>

#include "engine/media/sound/delayed_release.h"
#include "src/engine/sound_actor.h"
#include "src/grid/objects/camp.h"
#include "src/shell/defeat_screen.h"
#include "tests/support/level_harness.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr const char* kSampleLevel = "res/json/levels/level1_01.json";

TEST(SampleLevel, OpensWithItsBriefingAndRunsIntoTheEveningAndTheDefeat) {
    test::LevelHarness level(kSampleLevel);
    GameScreen* screen = level.Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GameScreen::levelNumber_, 0);
    ASSERT_NE(screen->camp_, nullptr);
    EXPECT_EQ(screen->camp_->Level, 2u);
    EXPECT_EQ(screen->campFreeWorkers_, 2);
    ASSERT_NE(screen->ambientSound_, nullptr);
    EXPECT_EQ(screen->ambientSound_->GetFilename(), "res/sounds/ambient_loop.ogg");
    EXPECT_EQ(screen->GetChildWindowCount(), 3);  // the HUD, the menu, the briefing
    level.Step(10);
    EXPECT_EQ(screen->state_, GameScreen::Idle);
    EXPECT_FLOAT_EQ(screen->timeRemaining_, 300.0f);
    ASSERT_NE(level.Find("RoadA_1"), nullptr);
    EXPECT_TRUE(level.Find("RoadA_1")->IsVisible());
    EXPECT_FALSE(level.Find("RoadB_1")->IsVisible());

    level.CloseBriefing();
    EXPECT_EQ(screen->state_, GameScreen::Playing);
    EXPECT_EQ(screen->GetChildWindowCount(), 2);

    // Most of the day is skipped; the last two seconds of it run.
    screen->timeRemaining_ = screen->timeRed_ + 2.0f;
    level.StepUntil([&] { return screen->eveningStarted_; }, 200, "the evening");
    level.StepUntil([&] { return screen->grid_->Color.ToArgb() == 0xFFCBCBE4u; }, 400, "the evening tint");
    level.StepUntil([&] { return screen->state_ == GameScreen::Over; }, 60 * 64, "the defeat");
    EXPECT_TRUE(screen->levelOver_);
    EXPECT_NE(dynamic_cast<DefeatScreen*>(screen->GetChildWindow(screen->GetChildWindowCount() - 1)),
              nullptr);
}

size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// Opens the sample level, plays a second of it and leaves; the heap the open level held.
size_t PlayAndLeave() {
    const size_t before = HeapInUse();
    size_t held = 0;
    {
        test::LevelHarness level(kSampleLevel);
        EXPECT_NE(level.Screen(), nullptr);
        level.CloseBriefing();
        level.Step(60);
        held = HeapInUse() - before;
    }
    // The sounds of deleted sound actors ring on for a while, as they do behind the next screen.
    for (int i = 0; i < 600; ++i) UpdateDelayedSoundReleases(1.0f / 60.0f);
    return held;
}

TEST(SampleLevel, LeavingTheLevelLeaksNothing) {
    // The first runs fill the template cache, the sound cache and the file manager's listings.
    PlayAndLeave();
    PlayAndLeave();
    const size_t before = HeapInUse();
    // The sanitizers' allocator keeps its own books, so there the leak check counts instead.
    [[maybe_unused]] const size_t held = PlayAndLeave();
    // The allocator's caches may leave the heap a few bytes below where it began: nothing kept.
    const size_t after = HeapInUse();
    [[maybe_unused]] const size_t kept = after > before ? after - before : 0;
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#else
    EXPECT_LT(kept, held / 20) << "of the " << held << " bytes the level held";
#endif
}

}  // namespace
