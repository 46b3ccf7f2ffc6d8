// The worker: its walk in fixed 16 ms steps, its speed segments and stalls, its work periods,
// its facing, its action sprites and its boat passes.
#include "src/grid/workman.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "src/engine/sprite_actor.h"
#include "src/grid/walk_direction.h"
#include "src/widgets/radial_bar.h"
#include "src/widgets/tooltip.h"
#include "tests/grid/grid_folder.h"

namespace {

using Game::GridCell;
using Game::Workman;

// Drives a worker by hand with fixed time steps and checks what its callbacks, position, tooltip,
// sprites and boat passes show afterwards. The walking and work cases go through a helper that
// counts updates and hooks both callbacks: one notes when a cell is entered, the other counts
// arrivals and finished work periods alike. Expected times come from 16-pixel cells and a starting
// speed of 200 pixels a second, so a straight step takes 0.08 s and a diagonal one about 0.113 s.
// The remaining cases call the worker or the direction functions directly.
constexpr float kStep = 0.016f;
constexpr int kRun = 0, kBuild = 1, kChop = 2, kJoy = 20;

// The path starts at cell (5, 5) and has one step fewer than cells; a column and a row step of 1
// together make it diagonal.
std::vector<GridCell> Line(int cells, int columnStep, int rowStep) {
    std::vector<GridCell> path;
    for (int i = 0; i < cells; ++i) path.push_back({5 + i * columnStep, 5 + i * rowStep});
    return path;
}

// A walking worker that records, for every cell it enters, the update at which it did.
struct Walker {
    Workman worker;
    std::vector<int> entries;
    int updates = 0;
    int arrivals = 0;

    // Both callbacks capture this, so a Walker must stay where it was built and not be copied or
    // moved.
    Walker() {
        worker.SetCellCallback([this](Workman*) { entries.push_back(updates); });
        worker.SetActionCallback([this](Workman*) { ++arrivals; });
        worker.SetAction(kRun);
    }
    void Run(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the update, so a cell entered in the first update is noted as 1, and
            // 0 is left for cells entered while the path is set.
            ++updates;
            worker.Update(kStep);
        }
    }
};

TEST(WorkmanWalk, EveryStepTakesSixteenPixelsAtTheSpeedInForce) {
    struct Case {
        float runFactor;
        int rowStep;
        float stepSeconds;
    };
    const float diagonal = std::sqrt(2.0f) * 16.0f / 200.0f;
    for (const Case c :
         {Case{1.0f, 0, 0.08f}, Case{1.0f, 1, diagonal}, Case{2.0f, 0, 0.04f}, Case{2.0f, 1, diagonal / 2}}) {
        Walker walker;
        walker.worker.runSpeedFactor_ = c.runFactor;
        walker.worker.SetPath(Line(8, 1, c.rowStep), false);
        // 0.96 s, enough for the slowest case: seven diagonal steps take about 0.79 s.
        walker.Run(60);
        ASSERT_EQ(walker.entries.size(), 8u) << c.runFactor << " " << c.rowStep;
        EXPECT_EQ(walker.entries[0], 0);  // the first cell, when the path is set
        for (size_t k = 1; k < walker.entries.size(); ++k) {
            // Entered in the first update that passes k steps.
            const float reached = walker.entries[k] * kStep;
            // The small tolerance lets rounding shift an entry that falls exactly on an update: a
            // 0.08 s step is five updates, and both the fifth and the sixth pass as the entry of
            // cell 1, but not the fourth or the seventh.
            EXPECT_GT(reached, k * c.stepSeconds - 1e-4f) << c.runFactor << " " << c.rowStep << " cell " << k;
            EXPECT_LE(reached - kStep, k * c.stepSeconds + 1e-4f)
                << c.runFactor << " " << c.rowStep << " cell " << k;
        }
    }
    const float expected[] = {0.08f, 0.1131f};
    EXPECT_NEAR(diagonal, expected[1], 1e-4f);
    EXPECT_EQ(16.0f / 200.0f, expected[0]);
}

TEST(WorkmanWalk, AOneCellPathArrivesOnTheNextUpdateAndReportsOnTheOneAfter) {
    Walker walker;
    walker.worker.SetPath({{3, 4}}, false);
    EXPECT_EQ(walker.worker.Position.x, 48.0f);
    EXPECT_EQ(walker.worker.Position.y, 64.0f);
    EXPECT_EQ(walker.worker.GetCell(), (GridCell{3, 4}));
    EXPECT_EQ(walker.entries.size(), 1u);
    // Arrival is spread over two updates: this one only raises the flag, and the next calls the
    // action callback and clears it.
    walker.Run(1);
    EXPECT_TRUE(walker.worker.HasArrived());
    EXPECT_EQ(walker.arrivals, 0);
    walker.Run(1);
    EXPECT_EQ(walker.arrivals, 1);
    EXPECT_FALSE(walker.worker.HasArrived());
}

TEST(WorkmanWalk, StayingInPlaceReportsArrivalWithoutACell) {
    Walker walker;
    // With true the worker stays where it is: the cell callback is not called, and the arrival is
    // reported in the first update instead of the second.
    walker.worker.SetPath(Line(3, 1, 0), true);
    EXPECT_TRUE(walker.entries.empty());
    walker.Run(1);
    EXPECT_EQ(walker.arrivals, 1);
}

TEST(WorkmanWalk, TheFirstFootprintCellStandsOnThePathAndNoFootprintCountsAsTheOrigin) {
    struct Case {
        const char* footprint;
        float x;
        float y;
    };
    // The footprint is read in threes of column, row and value. Its first cell here is (1, 2), so
    // to put that cell on path cell (5, 5) the worker stands at cell (4, 3), which is 64, 48 in
    // pixels. The later cell (0, 0) plays no part.
    for (const Case c : {Case{"", 80.0f, 80.0f}, Case{"1,2,1,0,0,1", 64.0f, 48.0f}}) {
        Walker walker;
        walker.worker.SetGrid(c.footprint);
        walker.worker.SetPath(Line(3, 1, 0), false);
        EXPECT_EQ(walker.worker.Position.x, c.x) << c.footprint;
        EXPECT_EQ(walker.worker.Position.y, c.y) << c.footprint;
        // Longer than the two steps of the path, so the worker has stopped at its end, 32 pixels
        // to the right.
        walker.Run(40);
        EXPECT_EQ(walker.worker.Position.x, c.x + 32.0f) << c.footprint;
    }
}

TEST(WorkmanWalk, ASpeedChangePartWayTimesTheLaterStepsByTheNewSpeed) {
    Walker walker;
    walker.worker.SetPath(Line(8, 1, 0), false);
    walker.Run(10);  // 0.16 s: two steps of 0.08 s
    ASSERT_EQ(walker.entries.size(), 3u);
    // The change must not retime the steps already walked. At 100 pixels a second a step takes
    // 0.16 s; were the whole 0.672 s counted at that speed, only five cells would have been
    // entered by the end, not six.
    walker.worker.SetSpeed(100.0f);
    walker.Run(32);  // 0.512 s more: three steps of 0.16 s
    EXPECT_EQ(walker.entries.size(), 6u);
    for (size_t k = 3; k < walker.entries.size(); ++k)
        EXPECT_NEAR((walker.entries[k] - walker.entries[k - 1]) * kStep, 0.16f, kStep + 1e-4f) << k;
}

TEST(WorkmanWalk, ALongStallCatchesUpEveryCellInOneUpdate) {
    Walker walker;
    walker.worker.SetPath(Line(20, 1, 0), false);
    // The half step left over shows in the position alone: twelve steps and the starting cell make
    // 13 entries, the index counts from 0 and so reads 12, and x is 17.5 cells or 280 pixels.
    walker.worker.Update(1.0f);  // 12.5 steps of 0.08 s
    EXPECT_EQ(walker.entries.size(), 13u);
    EXPECT_EQ(walker.worker.GetPathIndex(), 12);
    EXPECT_NEAR(walker.worker.Position.x, (5 + 12.5f) * 16.0f, 0.01f);
}

TEST(WorkmanWalk, AnEmptyPathCheersAndNeverMoves) {
    Walker walker;
    walker.worker.SetPath({}, false);
    EXPECT_EQ(walker.worker.GetAction(), kJoy);
    walker.worker.Update(1.0f);
    // Code that waits for the action callback gets no call after an empty path, however much time
    // passes.
    EXPECT_EQ(walker.arrivals, 0);
}

TEST(WorkmanWalk, AnEmptyPathPutsTheNoPathTooltipFirstAndAPathDoesNot) {
    Walker walker;
    walker.worker.SetPath(Line(2, 1, 0), false);
    // Counted after a real path, so that the one child more below can only come from the empty
    // path.
    const int children = walker.worker.GetChildCount();
    walker.worker.SetPath({}, false);
    ASSERT_EQ(walker.worker.GetChildCount(), children + 1);
    // The tooltip goes in front of the children already there, so it is looked for at index 0, not
    // at the end.
    auto* tooltip = dynamic_cast<Game::Tooltip*>(walker.worker.GetChild(0));
    ASSERT_NE(tooltip, nullptr);
    EXPECT_TRUE(tooltip->Visible);
    EXPECT_EQ(tooltip->GetTitle(), "ERROR");
    ASSERT_EQ(tooltip->GetItems().size(), 1u);
    auto* line = dynamic_cast<Engine::TextActor*>(tooltip->GetItems()[0]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetText(), "NO PATH");
    EXPECT_EQ(line->Color, Engine::Color::FromArgb(0xFF3A1000));
}

TEST(WorkmanWalk, TheNoPathTooltipShowsOnceAndGoesWithTheNextPathOrWhenTheWorkerLeaves) {
    // Counts by type among the direct children, since the tooltip's place in the list does not
    // matter here.
    const auto tooltips = [](const Game::Workman& worker) {
        int count = 0;
        for (int i = 0; i < worker.GetChildCount(); ++i)
            count += dynamic_cast<Game::Tooltip*>(worker.GetChild(i)) != nullptr;
        return count;
    };
    Walker walker;
    walker.worker.SetPath({}, false);
    // A second failure in a row must reuse or replace the tooltip, not stack another one on it.
    walker.worker.SetPath({}, false);
    EXPECT_EQ(tooltips(walker.worker), 1);
    walker.worker.SetPath(Line(2, 1, 0), false);
    EXPECT_EQ(tooltips(walker.worker), 0);
    walker.worker.SetPath({}, false);
    EXPECT_EQ(tooltips(walker.worker), 1);
    walker.worker.HideNoPathTooltip();
    EXPECT_EQ(tooltips(walker.worker), 0);
}

TEST(WorkmanWork, AWorkPeriodCallsBackOncePerPeriodOfScaledTime) {
    struct Case {
        int action;
        float chopFactor;
        int callbacks;  // in 6.4 s
    };
    // 6.4 s hold 3.2 periods of 2 s, so three callbacks; a chop factor of 2 makes that 12.8 s of
    // work and six. The remainders keep the end well away from a period's edge, where rounding
    // could change the count. Joy is no work and calls nothing.
    for (const Case c :
         {Case{kBuild, 1.0f, 3}, Case{kChop, 1.0f, 3}, Case{kChop, 2.0f, 6}, Case{kJoy, 1.0f, 0}}) {
        Walker walker;
        walker.worker.SetAction(c.action);
        walker.worker.chopSpeedFactor_ = c.chopFactor;
        walker.worker.SetWorkTime(2.0f);
        walker.Run(400);
        EXPECT_EQ(walker.arrivals, c.callbacks) << c.action << " " << c.chopFactor;
    }
}

TEST(WorkmanWork, TheTargetsBarFillsFromZeroAndAZeroWorkTimeShowsItFull) {
    for (const float workTime : {2.0f, 0.0f}) {
        const auto store = test::LoadTemplate("Storehouse.json>Storehouse");
        store->OnPlaced();
        Game::RadialBar* bar = store->GetProgressBar();
        ASSERT_NE(bar, nullptr);
        Walker walker;
        walker.worker.SetAction(kBuild);
        walker.worker.SetTarget(store.get());
        walker.worker.SetWorkTime(workTime);
        // The first update shows the bar at its start without counting its own time, so the 62
        // updates after it give 62 * 0.016 / 2 = 0.496.
        walker.Run(1);
        EXPECT_EQ(bar->GetProgress(), workTime > 0.0f ? 0.0f : 1.0f) << workTime;
        walker.Run(62);
        // With a zero work time, elapsed over total could be 0 / 0; the bar must read full instead
        // of NaN.
        EXPECT_FALSE(std::isnan(bar->GetProgress())) << workTime;
        EXPECT_NEAR(bar->GetProgress(), workTime > 0.0f ? 62 * kStep / 2.0f : 1.0f, 1e-5f) << workTime;
    }
}

TEST(WorkmanFacing, DirectionsRunClockwiseFromDown) {
    struct Case {
        float dx;
        float dy;
        int direction;
    };
    // y grows downwards: 0 is down, 2 right, 4 up and 6 left, with the odd numbers on the
    // diagonals between them. Two equal points have no direction and give 2.
    for (const Case c :
         {Case{1, 0, 2}, Case{0, 1, 0}, Case{0, -1, 4}, Case{-1, 0, 6}, Case{1, 1, 1}, Case{-1, -1, 5},
          Case{1, -1, 3}, Case{-1, 1, 7}, Case{-1, -0.0f, 6}, Case{0, 0, 2}}) {
        EXPECT_EQ(Game::DirectionBetween({10, 10}, {10 + c.dx, 10 + c.dy}), c.direction)
            << c.dx << "," << c.dy;
    }
}

TEST(WorkmanFacing, FourSequencesTakeTwoDirectionsEach) {
    // With four sequences the direction is halved and rounded down, so 2 and 3 both give 1; with
    // eight it is the sequence itself.
    const int fourWay[8] = {0, 0, 1, 1, 2, 2, 3, 3};
    for (int direction = 0; direction < 8; ++direction) {
        EXPECT_EQ(Game::SequenceForDirection(direction, 4), fourWay[direction]) << direction;
        EXPECT_EQ(Game::SequenceForDirection(direction, 8), direction) << direction;
    }
}

TEST(WorkmanFacing, TheWorkerFacesDownUntilItTurnsAndThenFacesItsTarget) {
    Walker walker;
    EXPECT_EQ(walker.worker.GetFacing(), 0);
    Game::GridObject target;
    target.SetPosition({80.0f, 0.0f});
    walker.worker.SetTarget(&target);
    walker.worker.UpdateFacing();
    EXPECT_EQ(walker.worker.GetFacing(), 2);
    walker.worker.SetPath(Line(2, 0, 1), false);
    // Three updates end within the first 0.08 s step, so the worker is still walking and faces
    // along its path, no longer towards the target on its right.
    walker.Run(3);
    EXPECT_EQ(walker.worker.GetFacing(), 0);  // walking down
}

TEST(WorkmanActions, NamesGiveTheirIndices) {
    const std::pair<const char*, int> cases[] = {
        {"Run", 0}, {"Build", 1}, {"Boat", 16}, {"Joy", 20}, {"BaloonWood", 26}};
    for (const auto& [name, index] : cases) EXPECT_EQ(Workman::ActionFromName(name), index) << name;
}

TEST(WorkmanActionsDeathTest, AnUnknownActionNameIsFatal) {
    // Names are matched with their case, so "run" is not "Run". The statement dies in a child
    // process, and the test itself goes on.
    EXPECT_DEATH(Workman::ActionFromName("run"), "Unknown unitAction property : run");
    Workman worker;
    EXPECT_DEATH(worker.SetActionCallback("Swim", nullptr), "Unknown unitAction property : Swim");
}

TEST(WorkmanActions, AnActionShowsItsSpriteAloneAndAMissingSpriteIsSkipped) {
    Workman worker;
    auto* visual = new Engine::Actor();
    visual->SetName("Visual");
    for (const char* name : {"Run", "Joy"}) {
        auto* sprite = new Engine::SpriteActor();
        sprite->SetName(name);
        visual->AddChild(sprite);
    }
    worker.AddChild(visual);
    // Called once the sprites are in place under "Visual"; from then on each is found by the index
    // of the action it is named after, and stays hidden until that action is set.
    worker.OnLoaded();
    Engine::SpriteActor* run = worker.GetActionSprite(0);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetName(), "Run");
    EXPECT_EQ(worker.GetActionSprite(1), nullptr);
    EXPECT_FALSE(run->Visible);
    worker.SetAction(kRun);
    EXPECT_TRUE(run->Visible);
    EXPECT_FALSE(worker.GetActionSprite(kJoy)->Visible);
    worker.SetAction(kBuild);  // no sprite: logged, every sprite hidden
    // The action changes even though there is nothing to show for it.
    EXPECT_EQ(worker.GetAction(), kBuild);
    EXPECT_FALSE(run->Visible);
    // Must also pass for an action that has no sprite to attach the callback to.
    worker.SetActionCallback("Build", [](Engine::Sprite*) {});
    worker.SetAction(5);  // a bomb run without bombs and no "Fire" sound: logged
    EXPECT_EQ(worker.GetAction(), 5);
}

TEST(WorkmanBoats, PassesStackInOrderAndOutOfOrderEndsChangeNothing) {
    struct Step {
        bool enter;
        const char* end;
        const char* passes;  // "0", "01" or ""
    };
    // One worker goes through all the steps, so each row starts from the passes the row before
    // left. End 1 needs the pass of end 0 first, a pass already held is not added again, and only
    // the last one gained can be given back: with "01", leaving 0 does nothing until 1 is left.
    const std::vector<Step> steps = {
        {true, "1", ""},                        // end 1 before end 0
        {false, "0", ""},                       // leaving with no pass
        {true, "0", "0"},   {true, "0", "0"},   // end 0 twice
        {true, "1", "01"},  {true, "1", "01"},  // end 1 twice
        {false, "0", "01"},                     // not on top
        {false, "1", "0"},  {false, "0", ""},
    };
    Workman worker;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].enter)
            worker.EnterBoat("boat_3", steps[i].end);
        else
            worker.LeaveBoat(steps[i].end);
        // Lists the passes held, always 0 before 1; the order of the stack shows only through
        // which of them can be left.
        const std::string passes =
            std::string(worker.HasBoatPass("0") ? "0" : "") + (worker.HasBoatPass("1") ? "1" : "");
        EXPECT_EQ(passes, steps[i].passes) << "step " << i;
    }
    // Giving back the last pass also clears the boat's name, which lets the worker take another
    // boat.
    EXPECT_EQ(worker.GetBoatName(), "");
    worker.EnterBoat("boat_3", "1");  // refused: the worker holds no boat
    EXPECT_EQ(worker.GetBoatName(), "");
    worker.EnterBoat("boat_3", "0");
    EXPECT_EQ(worker.GetBoatName(), "boat_3");
    worker.EnterBoat("boat_4", "0");  // refused: the key stays the boat whose pass it holds
    EXPECT_EQ(worker.GetBoatName(), "boat_3");
}

}  // namespace
