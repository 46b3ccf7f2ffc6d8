// A kit bag collected in the player's stead leaves the player's pointer alone: the tooltip of the
// object under the resting pointer stays on the screen, and the next click there sends a worker.
#include <gtest/gtest.h>

#include "src/grid/objects/building.h"
#include "src/grid/workman.h"
#include "src/widgets/tooltip.h"
#include "tests/level_pixels/level_pixels.h"

namespace {

using PickupPointer = test::LevelPixels;

TEST_P(PickupPointer, APickUpLeavesTheTooltipUnderThePointerAndTheNextClickSendsAWorker) {
    Game::GridObject* tree = level->Find("Tree_1");
    auto* farm = static_cast<Game::Building*>(
        mflect::object_cast(level->Find("Farm_1"), Game::Building::StaticTypeInfo()));
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(farm, nullptr);
    // The blast's bag waits while every worker is out; the pointer then rests on the tree.
    screen->BlowUpBuilding(farm);
    ASSERT_EQ(screen->autoPickups_.size(), 1u);
    Game::GridObject* bag = screen->autoPickups_.front();
    const int resting = screen->campFreeWorkers_;
    ASSERT_GT(resting, 0);
    screen->campFreeWorkers_ = 0;
    ASSERT_EQ(screen->GetFreeWorkerCount(), 0);
    Hover(*tree);
    ASSERT_EQ(screen->hovered_, tree);
    level->Step(60);
    ASSERT_EQ(screen->autoPickups_.size(), 1u);
    const std::string title = screen->hoverTooltip_->GetTitle();
    ASSERT_FALSE(title.empty()) << "the tree shows no tooltip";

    // The workers come home, and one fetches the bag.
    screen->AddCampFreeWorkers(resting);
    const auto headingFor = [this](Game::GridObject* target) {
        int count = 0;
        for (Game::Workman* unit : screen->units_) count += unit->GetTarget() == target ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(level->StepUntil([&] { return headingFor(bag) == 1; }, 10, "the bag's pick-up"));
    EXPECT_TRUE(screen->autoPickups_.empty());
    // A second on, the tooltip has had the time to fade in or out.
    level->Step(60);
    EXPECT_EQ(screen->hovered_, tree);
    EXPECT_EQ(screen->hoverTooltip_->GetTitle(), title);

    EXPECT_GT(HoverTooltipPixels(), 2000) << "the tooltip under the pointer is not drawn";

    // The player's click on the tree under the pointer.
    ASSERT_EQ(Cross(), nullptr);
    Click();
    EXPECT_FALSE(screen->clickRefused_);
    EXPECT_EQ(Cross(), nullptr);
    EXPECT_EQ(headingFor(tree), 1);
    EXPECT_EQ(GameScreen::lastClicked_, tree);
}

INSTANTIATE_TEST_SUITE_P(Widths, PickupPointer, testing::Values(1366, 1024));

}  // namespace
