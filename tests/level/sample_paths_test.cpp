// Every sample level of every mode as it starts: its trees and bushes stand in the order of their
// path lengths from the camp, each length the one a search from the camp finds, and taking a
// length without the search draws from the shared generator what the search's walk back draws,
// so the choices of every later search stay as they were.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "src/engine/utils/random.h"
#include "src/grid/grid.h"
#include "src/grid/objects/camp.h"
#include "tests/level/sample_levels.h"
#include "tests/support/level_harness.h"

namespace {

class SamplePaths : public testing::TestWithParam<std::string> {};

TEST_P(SamplePaths, TreesAndBushesStandInTheOrderOfTheirSearchedPathsAndDrawAsTheSearchDoes) {
    test::LevelHarness level(GetParam());
    GameScreen* screen = level.Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->camp_, nullptr);
    const Game::GridCell entrance = screen->camp_->GetEntranceCell();
    size_t reached = 0;
    for (const auto* entries : {&screen->trees_, &screen->bushes_}) {
        for (size_t i = 0; i < entries->size(); ++i) {
            const GameScreen::DistanceEntry& entry = (*entries)[i];
            SCOPED_TRACE(entry.object->UniqueName);
            if (i > 0) {
                EXPECT_LE((*entries)[i - 1].distance, entry.distance);
            }
            const uint32_t before = Engine::Utils::detail::randomState;
            if (!screen->FindPathToObject(entrance, entry.object)) continue;
            ++reached;
            const uint32_t afterSearch = Engine::Utils::detail::randomState;
            EXPECT_EQ(entry.distance, static_cast<int>(screen->path_.size()));
            Engine::Utils::detail::randomState = before;
            Game::Grid::DrawWalkBack(screen->path_.size());
            EXPECT_EQ(Engine::Utils::detail::randomState, afterSearch);
        }
    }
    if (!screen->trees_.empty() || !screen->bushes_.empty()) {
        EXPECT_GT(reached, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, SamplePaths, testing::ValuesIn(test::SampleLevelFiles()),
                         test::SampleLevelTestName);

}  // namespace
