// Following the pointer over the easy level: the frontmost object under it becomes hovered_,
// the HUD strip leaves the hover, and objects that leave the level leave the tracking; the
// balloon need decided for an object only a balloon line reaches.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/level/hover/hover_level.h"

namespace {

class HoverTracking : public test::HoverLevelTest {
protected:
    bool Listed(const Game::GridObject* object) const {
        const auto& list = screen->objectsUnderPointer_;
        return std::find(list.begin(), list.end(), object) != list.end();
    }
};

TEST_F(HoverTracking, TheHudStripLeavesTheHoverWithoutHitTestingTheMap) {
    Game::GridObject* stone = harness->Find("Stone_1");
    MoveOnto(*stone);
    ASSERT_EQ(screen->hovered_, stone);
    EXPECT_TRUE(Tooltip().IsVisible());
    EXPECT_TRUE(Listed(stone));

    // The strip above the tree: the HUD takes the move, and the hover ends without the map
    // under the strip being hit-tested.
    Game::GridObject* tree = harness->Find("Tree_1");
    harness->MoveTo({PointOn(*tree).x, 40.0f});
    EXPECT_EQ(screen->hovered_, nullptr);
    EXPECT_FALSE(Listed(tree));
    EXPECT_FALSE(Listed(stone));
    EXPECT_EQ(Tooltip().GetFadeState(), Game::Tooltip::kFadingOut);
    EXPECT_EQ(platform::GetCursor(), Shown(Game::CursorMain4));
}

TEST_F(HoverTracking, TheFrontmostObjectWinsAndMovingInsideItKeepsItsTooltip) {
    Game::GridObject* stone = harness->Find("Stone_1");
    // A copy of the stone over it, drawn in front of it or behind it.
    auto* cover = static_cast<Game::GridObject*>(stone->Clone());
    cover->SetUniqueName("Cover");
    screen->grid_->AddChild(cover);
    harness->Step();
    for (const bool coverInFront : {true, false}) {
        SCOPED_TRACE(coverInFront ? "the cover in front" : "the cover behind");
        MoveAway();
        cover->drawIndex_ = stone->drawIndex_ + (coverInFront ? 1 : -1);
        MoveOnto(*stone);
        EXPECT_EQ(screen->hovered_, coverInFront ? cover : stone);
        EXPECT_EQ(screen->objectsUnderPointer_.size(), 2u);
    }
    const std::vector<Engine::Actor*> items = Tooltip().GetItems();
    ASSERT_FALSE(items.empty());
    harness->MoveTo({PointOn(*stone).x + 2.0f, PointOn(*stone).y + 1.0f});
    EXPECT_EQ(screen->hovered_, stone);
    EXPECT_EQ(Tooltip().GetItems(), items) << "the tooltip was built again";
    MoveAway();
    EXPECT_EQ(screen->hovered_, nullptr);
    EXPECT_TRUE(screen->objectsUnderPointer_.empty());
}

TEST_F(HoverTracking, AnObjectThatIsNotHoverableGetsNoTooltipAndLeavesTheCursorAsItWas) {
    Game::GridObject* tree = harness->Find("Tree_1");
    Game::GridObject* stone = harness->Find("Stone_1");
    stone->Hoverable = false;
    MoveOnto(*tree);
    const std::vector<std::string> treeRows = Texts();
    ASSERT_FALSE(treeRows.empty());
    MoveOnto(*stone);
    EXPECT_EQ(screen->hovered_, stone);
    EXPECT_EQ(Texts(), treeRows);
    EXPECT_EQ(Tooltip().GetFadeState(), Game::Tooltip::kFadingOut);
    EXPECT_EQ(platform::GetCursor(), Shown(Game::CursorMain4));
}

TEST_F(HoverTracking, ObjectsThatLeaveTheGridLeaveTheTrackingUnread) {
    Game::GridObject* stone = harness->Find("Stone_1");
    // Through the hub: the hover forgets the object at once.
    MoveOnto(*stone);
    screen->ReleaseObject(stone, nullptr);
    EXPECT_EQ(screen->hovered_, nullptr);
    EXPECT_FALSE(Listed(stone));
    EXPECT_EQ(Tooltip().GetFadeState(), Game::Tooltip::kFadingOut);

    // Taken out of the grid behind the hub's back: the next move drops it.
    Game::GridObject* tree = harness->Find("Tree_1");
    MoveOnto(*tree);
    ASSERT_EQ(screen->hovered_, tree);
    tree->RemoveFromParent();
    MoveAway();
    EXPECT_EQ(screen->hovered_, nullptr);
    EXPECT_FALSE(Listed(tree));
    EXPECT_EQ(Tooltip().GetFadeState(), Game::Tooltip::kFadingOut);
    screen->ReleaseObject(tree, nullptr);
    delete tree;
}

// Nothing moves the resting pointer off an object that goes or hides under it: its tooltip and
// its verdict's cursor go all the same.
TEST_F(HoverTracking, AStoneClearedUnderTheRestingPointerTakesItsTooltipAlong) {
    Game::GridObject* stone = harness->Find("Stone_1");
    MoveOnto(*stone);
    harness->Click(PointOn(*stone));
    ASSERT_TRUE(
        harness->StepUntil([&] { return harness->Find("Stone_1") == nullptr; }, 3000, "the clearing"));
    harness->Step(20);
    EXPECT_EQ(screen->hovered_, nullptr);
    EXPECT_FALSE(Tooltip().IsVisible());
    EXPECT_EQ(platform::GetCursor(), Shown(Game::CursorMain4));
}

TEST_F(HoverTracking, AnObjectHiddenUnderTheRestingPointerIsLeft) {
    Game::GridObject* stone = harness->Find("Stone_1");
    MoveOnto(*stone);
    ASSERT_TRUE(Tooltip().IsVisible());
    stone->SetVisible(false);
    harness->Step(20);
    EXPECT_EQ(screen->hovered_, nullptr);
    EXPECT_FALSE(Listed(stone));
    EXPECT_FALSE(Tooltip().IsVisible());
    EXPECT_EQ(platform::GetCursor(), Shown(Game::CursorMain4));
    // Shown again, it is hovered again by the next move.
    stone->SetVisible(true);
    MoveOnto(*stone);
    EXPECT_EQ(screen->hovered_, stone);
    EXPECT_TRUE(Tooltip().IsVisible());
}

TEST_F(HoverTracking, OnlyABalloonLineReachesAnObjectWithoutCellsToStandOn) {
    Game::GridObject* stone = harness->Find("Stone_1");
    stone->SetGrid("");
    stone->SetApproachCells("");
    screen->hovered_ = stone;
    struct Case {
        const char* what;
        int availability;
        bool forSlotOption;
        int walk;  // cells of the walk from the landing; 0: no walk
        bool needsBalloon, planned, fromBalloon;
    };
    const Case cases[] = {
        {"a short walk", 3, false, 10, true, true, true},
        {"a walk of 4,000 cells", 3, false, 4000, true, false, true},
        {"no walk", 3, false, 0, false, false, false},
        {"workers at home: the object hover stops", 1, false, 10, false, false, false},
        {"workers at home: the slot option goes on", 1, true, 10, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen->workerAvailability_ = c.availability;
        screen->balloonRoute_ = nullptr;
        screen->plannedBalloonPath_.clear();
        screen->pathViaEndsSeam_ = [&c](Game::GridObject*, const GameScreen::PathEnds& ends,
                                        std::vector<Game::GridCell>& walk) {
            EXPECT_TRUE(ends.enabled);
            walk.assign(static_cast<size_t>(c.walk), Game::GridCell{1, 1});
            return c.walk > 0;
        };
        EXPECT_EQ(screen->TestBalloonNeed(c.forSlotOption), c.fromBalloon);
        EXPECT_EQ(screen->needsBalloon_, c.needsBalloon);
        EXPECT_EQ(screen->balloonRoute_ != nullptr, c.planned);
        EXPECT_EQ(screen->plannedBalloonPath_.size(), c.planned ? static_cast<size_t>(c.walk) : 0u);
    }
    // A search from the camp reaches the object on foot.
    screen->pathViaEndsSeam_ = nullptr;
    screen->hovered_ = harness->Find("Tree_1");
    screen->TestBalloonNeed(false);
    EXPECT_FALSE(screen->needsBalloon_);
    EXPECT_FALSE(screen->path_.empty());
}

}  // namespace
