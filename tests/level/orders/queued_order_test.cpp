// A queued bomb order is tried when a worker comes home: served then, or refused once and
// dropped with its check mark, and the player's pointer, clicks and demolition mode stay the
// player's meanwhile.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/grid/objects/camp.h"
#include "src/grid/workman.h"
#include "tests/level/orders_level.h"

namespace {

class QueuedOrder : public test::OrdersTest {
protected:
    // A worker out on the map, that many cells below the camp's door, on its way home: the
    // camp is its nearest home.
    Game::Workman* WalkerHome(int cells) {
        const Game::GridCell door = screen->camp_->GetEntranceCell();
        Game::Workman* walker = screen->SpawnWorker();
        walker->SetPositionAndCell({door.Column * 16.0f, (door.Row + cells) * 16.0f});
        screen->DispatchUnit(walker);
        return walker;
    }
};

TEST_F(QueuedOrder, OneBombForTwoOrdersServesTheFirstAndDropsTheSecondOnceLeavingThePointerAlone) {
    Game::GridObject* first = harness->Find("Tree_1");
    Game::GridObject* second = harness->Find("Tree_2");
    Game::GridObject* stone = harness->Find("Stone_1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(stone, nullptr);
    for (Game::GridObject* target : {first, second}) SetPrice(*target, {0, 0, 0, 0, 1});
    Record(*screen->camp_, "Limit")->Resources.Bombs = 5;
    Stock().Bombs = 1;
    // Both workers are out: the orders wait for them.
    NoFreeWorker();
    WalkerHome(2);
    WalkerHome(12);
    for (Game::GridObject* target : {first, second}) {
        Hover(target);
        Click();
        ASSERT_NE(screen->FindQueuedOrder(target), -1) << target->GetUniqueName();
    }
    Hover(stone);

    ASSERT_TRUE(
        harness->StepUntil([&] { return WorkersHeadingFor(first) == 1; }, 600, "the first order served"));
    EXPECT_EQ(Stock().Bombs, 0);
    // Two seconds on: the second worker comes home and the second order is refused once.
    int refusals = 0, crosses = 0;
    for (int frame = 0, standing = CrossMarks(); frame < 120; ++frame) {
        harness->Step();
        // Each refused click puts up a cross that stands for a second.
        refusals += std::max(CrossMarks() - standing, 0);
        standing = CrossMarks();
        crosses = std::max(crosses, standing);
        ASSERT_EQ(screen->hovered_, stone) << "frame " << frame;
    }
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(crosses, 1);
    EXPECT_EQ(screen->FindQueuedOrder(second), -1);
    EXPECT_TRUE(screen->orderQueue_.empty());
    EXPECT_TRUE(second->Selectable);
    EXPECT_EQ(second->FindChild("Visual/_CheckMark", false), nullptr);
    EXPECT_EQ(screen->campFreeWorkers_ + screen->storehouseFreeWorkers_, 1);

    // The player's click goes where the pointer is.
    Click();
    EXPECT_EQ(WorkersHeadingFor(stone), 1);
    EXPECT_EQ(WorkersHeadingFor(second), 0);
}

TEST_F(QueuedOrder, IsServedWhileThePlayersDemolitionModeIsOn) {
    Game::GridObject* tree = harness->Find("Tree_1");
    ASSERT_NE(tree, nullptr);
    SetPrice(*tree, {0, 0, 0, 0, 1});
    Record(*screen->camp_, "Limit")->Resources.Bombs = 5;
    Stock().Bombs = 1;
    NoFreeWorker();
    WalkerHome(2);
    Hover(tree);
    Click();
    ASSERT_NE(screen->FindQueuedOrder(tree), -1);
    // The player turns "Destroy" on and rests the pointer on the ground.
    Hover(nullptr);
    GameScreen::demolitionMode_ = true;

    ASSERT_TRUE(
        harness->StepUntil([&] { return WorkersHeadingFor(tree) == 1; }, 600, "the queued order served"));
    EXPECT_TRUE(screen->orderQueue_.empty());
    EXPECT_EQ(Stock().Bombs, 0);
    EXPECT_EQ(CrossMarks(), 0);
    EXPECT_TRUE(GameScreen::demolitionMode_);
    EXPECT_NE(TooltipTexts(), Localized({"TOOLTIP_CANT_DESTROY"}));
}

}  // namespace
