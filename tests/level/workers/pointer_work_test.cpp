// The player's hand on the easy level: the pointer moved onto a tree and clicked sends a worker,
// who chops it, leaves its stump and brings the wood home, in 16 ms steps.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/grid/workman.h"
#include "src/level/workers/unit_task_kind.h"
#include "tests/level/orders_level.h"

namespace {

class PointerWork : public test::OrdersTest {};

TEST_F(PointerWork, AClickedTreeIsChoppedAndItsWoodAndScoreReachTheStock) {
    Game::GridObject* tree = harness->Find("Tree_1");
    ASSERT_NE(tree, nullptr);
    const int score = screen->score_ + tree->Score;
    // The wood comes home raised by the bag amount (the storehouse's share of it).
    const int wood = std::min(
        Stock().Wood + tree->GetResources("Produces").Wood + static_cast<int>(screen->GetBagAmount()),
        screen->GetStorageLimits().Wood);
    Hover(tree);
    ASSERT_EQ(screen->hovered_, tree);
    Click();
    ASSERT_EQ(WorkersHeadingFor(tree), 1) << "the click sent nobody";
    Game::Workman* worker = screen->units_.back();
    ASSERT_TRUE(harness->StepUntil([&] { return harness->Find("Tree_1") != tree; }, 3000, "the chop"));
    EXPECT_EQ(harness->Find("Tree_1")->GetName(), "cutofftree");
    EXPECT_EQ(screen->score_, score);
    ASSERT_TRUE(harness->StepUntil([&] { return worker->GetParent() == nullptr; }, 3000, "the way home"));
    EXPECT_EQ(Stock().Wood, wood);
    EXPECT_EQ(screen->FindListHolding(worker), nullptr);
}

}  // namespace
