// Taking an order back on the easy level: a second click with either button sends the walking
// worker home with the price given back, or drops the waiting order and its check mark.
#include <gtest/gtest.h>

#include "src/grid/objects/camp.h"
#include "src/level/workers/unit_task_kind.h"
#include "tests/level/orders_level.h"

namespace {

using test::OrdersTest;

class OrderCancel : public OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        stone = harness->Find("Stone_1");
        // A fatal failure during set-up makes GoogleTest skip the test body, so the tests may use
        // the stone without checking it.
        ASSERT_NE(stone, nullptr);
    }

    Game::GridObject* stone = nullptr;
};

// Both buttons are tried on the same stone without a reload, so the second round works only if the
// first cancel has fully restored it.
TEST_F(OrderCancel, ASecondClickWithEitherButtonSendsTheWorkerHomeAndGivesThePriceBack) {
    for (const int button : {test::LevelHarness::kLeftButton, test::LevelHarness::kRightButton}) {
        SCOPED_TRACE(button);
        SetPrice(*stone, {1, 2, 0, 0, 0});
        const Game::GameResources before = Stock();
        Hover(stone);
        Click();
        ASSERT_EQ(WorkersHeadingFor(stone), 1);
        Game::Workman* worker = nullptr;
        // The worker has to be found while it still heads for the stone; after the cancel its
        // target is the camp.
        for (Game::Workman* unit : screen->units_)
            if (unit->GetTarget() == stone) worker = unit;
        EXPECT_EQ(Stock(), before - Game::GameResources(1, 2, 0, 0, 0));
        EXPECT_FALSE(stone->Selectable);
        EXPECT_NE(stone->FindChild("Visual/_CheckMark", false), nullptr);

        // No new hover is needed, as the pointer still rests on the stone from the first click.
        Click(button);
        EXPECT_EQ(WorkersHeadingFor(stone), 0);
        EXPECT_EQ(worker->GetTarget(), screen->camp_);
        EXPECT_EQ(worker->GetTaskKind(), Game::ReturnHome);
        EXPECT_EQ(Stock(), before);
        EXPECT_TRUE(stone->Selectable);
        EXPECT_TRUE(stone->Hoverable);
        EXPECT_EQ(CrossMarks(), 0);
        // The check mark is looked for only after a step, so its removal need not be immediate.
        harness->Step();
        EXPECT_EQ(stone->FindChild("Visual/_CheckMark", false), nullptr);
    }
}

TEST_F(OrderCancel, AWaitingOrderIsDroppedWithItsCheckMark) {
    // A bomb order that only a worker out on the map could take waits in the queue.
    SetPrice(*stone, {0, 0, 0, 0, 1});
    Record(*screen->camp_, "Limit")->Resources.Bombs = 5;
    Stock().Bombs = 2;
    Game::Workman* walker = screen->SpawnWorker();
    // Cells are 16 units wide and high, so an entrance in column 10 gives x = 160. The walker
    // starts at the camp's entrance, out on the map.
    walker->SetPositionAndCell(
        {screen->camp_->GetEntranceCell().Column * 16.0f, screen->camp_->GetEntranceCell().Row * 16.0f});
    screen->DispatchUnit(walker);
    // With no free worker at the camp or the storehouse, the order cannot set out and has to wait.
    screen->campFreeWorkers_ = screen->storehouseFreeWorkers_ = 0;
    Hover(stone);
    Click();
    // The number is kept because the order is also filed under it, and that entry must go as well.
    const int number = screen->FindQueuedOrder(stone);
    ASSERT_NE(number, -1);
    ASSERT_NE(stone->FindChild("Visual/_CheckMark", false), nullptr);
    // Cleared by hand so that the later check passes only if dropping the order sets it again.
    stone->Hoverable = false;
    // Read while the order is waiting: dropping it must leave the stock as it is, whereas calling
    // back a walking worker returns the price.
    const Game::GameResources before = Stock();

    Hover(stone);
    Click(test::LevelHarness::kRightButton);
    EXPECT_EQ(screen->FindQueuedOrder(stone), -1);
    EXPECT_EQ(screen->queuedOrders_.count(number), 0u);
    EXPECT_TRUE(screen->orderQueue_.empty());
    EXPECT_TRUE(stone->Selectable);
    EXPECT_TRUE(stone->Hoverable);
    EXPECT_EQ(Stock(), before);
    harness->Step();
    EXPECT_EQ(stone->FindChild("Visual/_CheckMark", false), nullptr);
}

}  // namespace
