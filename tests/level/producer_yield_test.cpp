// Every house of every sample level whose tooltip names a yield makes it: within its timer its
// product waits on its spot, carrying that yield.
#include <algorithm>
#include <string>
#include <vector>

#include "src/grid/objects/building.h"
#include "tests/level/play_orders.h"
#include "tests/level/played_level.h"

namespace {

using ProducerYield = test::SolutionTest;

TEST_P(ProducerYield, EveryHouseThatShowsAYieldMakesItWithinItsTimer) {
    test::PlayedLevel level(GetParam().level);
    ASSERT_NE(level.screen, nullptr);
    GameScreen& screen = *level.screen;
    std::vector<Game::Building*> promising;
    for (Game::Building* building : screen.buildings_) {
        // A house without a tooltip of its own leaves the rows empty.
        level.harness.MoveTo({0.0f, 0.0f});
        screen.hoverTooltip_->Clear();
        level.harness.MoveTo(test::LevelHarness::HitPoint(*building));
        if (screen.hovered_ != building) continue;
        if (!test::TooltipRow(*screen.hoverTooltip_, "TIPS_BUILD_GIVES").empty())
            promising.push_back(building);
    }
    level.harness.MoveTo({0.0f, 0.0f});
    float longest = 0.0f;
    for (const Game::Building* building : promising) longest = std::max(longest, building->InternalTimeout);
    level.harness.Step(static_cast<int>(longest * 60.0f) + 30);
    for (Game::Building* building : promising) {
        SCOPED_TRACE(building->UniqueName + ", " + building->TemplateName + " \"" + building->GetName() +
                     "\"");
        ASSERT_GE(level.screen->grid_->IndexOf(building), 0) << "it left the map";
        Game::GridObject* product = test::ProductOf(screen, building);
        ASSERT_NE(product, nullptr) << "it shows a yield but made nothing in " << building->InternalTimeout
                                    << " s";
        EXPECT_EQ(product->GetResources("Produces"), building->GetResources("Produces"));
    }
}

INSTANTIATE_TEST_SUITE_P(SampleLevels, ProducerYield, testing::ValuesIn(test::AllSolutions()),
                         test::SolutionTestName);

}  // namespace
