// The start orders a level's trees and bushes by their path from the camp in a time that grows
// about as their count does: one search each, every search reading every object's place, made
// 20,000 of them take a minute and more. The level check lets no file hold so many, so the copies
// join the grid after the load, each on its tree's own cells.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "tests/support/headless.h"
#include "tests/support/level_harness.h"

namespace {

constexpr size_t kEntries = 20000;

TEST(LargeLevel, TwentyThousandTreesAreOrderedByTheirPathsWithinSeconds) {
    test::LevelHarness level("res/json/levels/level1_01.json");
    GameScreen* screen = level.Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->trees_.empty());
    std::vector<GameScreen::DistanceEntry> entries;
    // The level's trees again and again, the farthest first, so the order has work to do.
    for (size_t i = 0; entries.size() < kEntries; ++i)
        entries.push_back(
            {1000, screen->trees_[screen->trees_.size() - 1 - i % screen->trees_.size()].object});
    const auto begun = std::chrono::steady_clock::now();
    screen->SortByDistance(entries);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    // A few milliseconds here; ample room for a busy machine or a sanitizer.
    EXPECT_LT(seconds, 10.0);
    for (size_t i = 1; i < entries.size(); ++i) ASSERT_LE(entries[i - 1].distance, entries[i].distance) << i;
    EXPECT_EQ(entries.front().distance, screen->trees_.front().distance);
    EXPECT_EQ(entries.back().distance, screen->trees_.back().distance);
    EXPECT_LT(entries.front().distance, 1000);
}

}  // namespace
