// A building that changes form after the pointer has left it shows no tooltip: the farm of the
// second sample level, ordered to upgrade and then left for empty ground, comes out of its
// upgrade with no tooltip drawn and no hover, at both logical widths.
#include <gtest/gtest.h>

#include "src/grid/objects/building.h"
#include "src/widgets/tooltip.h"
#include "tests/level_pixels/level_pixels.h"

namespace {

class TransformedHover : public test::LevelPixels {
protected:
    void SetUp() override {
        levelPath = "res/json/levels/level1_02.json";
        mode = Game::EGameMode::NORMAL;
        LevelPixels::SetUp();
    }
    Game::Building* Farm() const {
        return static_cast<Game::Building*>(
            mflect::object_cast(level->Find("Farm_1"), Game::Building::StaticTypeInfo()));
    }
};

TEST_P(TransformedHover, AnUpgradeFinishedAwayFromThePointerShowsNoTooltip) {
    ASSERT_NE(Farm(), nullptr);
    ASSERT_EQ(static_cast<int>(Farm()->Level), 1);
    // Wood enough for the upgrade.
    screen->grid_->LevelSettings.Resources.Wood = 9;
    Hover(*Farm());
    ASSERT_EQ(screen->hovered_, Farm());
    Click();
    ASSERT_FALSE(screen->clickRefused_);
    level->MoveTo(kGround);
    ASSERT_EQ(screen->hovered_, nullptr);
    ASSERT_TRUE(level->StepUntil([&] { return Farm() != nullptr && static_cast<int>(Farm()->Level) == 2; },
                                 3000, "the farm's upgrade"));
    // A second on, a tooltip would have faded in.
    level->Step(63);
    EXPECT_EQ(screen->hovered_, nullptr);

    EXPECT_EQ(HoverTooltipPixels(), 0)
        << "a tooltip titled \"" << screen->hoverTooltip_->GetTitle() << "\" is drawn away from the pointer";
}

INSTANTIATE_TEST_SUITE_P(Widths, TransformedHover, testing::Values(1366, 1024));

}  // namespace
