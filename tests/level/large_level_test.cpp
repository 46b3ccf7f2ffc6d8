// The start orders a level's trees and bushes by their path from the camp in a time that grows
// about as their count does: one search each, every search reading every object's place, made
// 40,000 of them take a minute and more. The level check lets no file hold so many, so the copies
// join the grid after the load, each on its tree's own cells.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "tests/support/headless.h"
#include "tests/support/level_harness.h"

namespace {

constexpr int kObjects = 40000;

TEST(LargeLevel, FortyThousandTreesAreOrderedByTheirPathsWithinSeconds) {
    test::LevelHarness level("res/json/levels/level1_01.json");
    GameScreen* screen = level.Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->trees_.empty());
    const std::vector<GameScreen::DistanceEntry> trees = screen->trees_;
    Game::Grid* grid = screen->grid_;
    // Copies of the level's trees, the farthest first, so the order has work to do, until the
    // grid holds that many objects: each search reads them all.
    std::vector<GameScreen::DistanceEntry> entries;
    for (size_t i = 0; grid->GetChildCount() < kObjects; ++i) {
        const Game::GridObject* tree = trees[trees.size() - 1 - i % trees.size()].object;
        auto* copy = static_cast<Game::GridObject*>(tree->Clone());
        grid->AddChild(copy);
        entries.push_back({1000, copy});
    }
    ASSERT_GT(entries.size(), static_cast<size_t>(kObjects) - 100);
    const auto begun = std::chrono::steady_clock::now();
    screen->SortByDistance(entries);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    // Well under a second here; ample room for a busy machine or a sanitizer.
    EXPECT_LT(seconds, 10.0);
    for (size_t i = 1; i < entries.size(); ++i) ASSERT_LE(entries[i - 1].distance, entries[i].distance) << i;
    EXPECT_EQ(entries.front().distance, trees.front().distance);
    EXPECT_EQ(entries.back().distance, trees.back().distance);
    EXPECT_LT(entries.front().distance, 1000);
}

}  // namespace
