// The grid's ground searches (wave, boats, walk back) and the air search, on grids written as
// text in tests/fixtures/grids. The walk back's shuffle draws from the program's generator,
// which is never seeded, so every run sees the same choices.
#include <gtest/gtest.h>

#include <cstdlib>

#include "src/grid/boat_end.h"
#include "src/grid/grid.h"
#include "src/grid/workman.h"
#include "tests/support/ascii_grid.h"

namespace {

using Game::GridCell;
using test::AsciiGrid;
using test::LoadAsciiGrid;

// Runs the grid's searches on small text fixtures and compares lengths, end cells and wave values
// with written answers. LoadAsciiGrid supplies the grid, the start, the goals and the boat ends,
// and a Workman handed over by SetSearchUnit decides what may be crossed. Two numberings meet
// here: starts, goals and paths are world cells, while cell codes and path values are read at
// indices one higher in both directions. FindPath also rewrites its goal list to those indices, so
// a test that needs the world goals again passes a copy. The air tests use one flat index instead.
constexpr int kNoAction = 27;
// With this action the water fixture yields a path of 5 cells; with the one above it yields none.
constexpr int kBoat = 16;

int CodeAt(const AsciiGrid& built, const GridCell& cell) {
    // World cell {0, 0} is stored at index (1, 1), so column -1 and row -1 are still on the grid,
    // as its border.
    return built.grid->GetCells().At(cell.Column + 1, cell.Row + 1);
}

bool IsBoatEndCell(const AsciiGrid& built, const GridCell& cell, char end) {
    for (const Game::GridObject* boatEnd : built.boatEnds) {
        // A whole cell number times 16 is exact in a float, so == can be used: cell {3, 1} matches
        // an end at (48, 16).
        const bool here =
            boatEnd->Position.x == cell.Column * 16.0f && boatEnd->Position.y == cell.Row * 16.0f;
        // A cell that holds the other end does not finish the loop, since a second end may lie on
        // the same cell. back() needs a name that is not empty.
        if (here && boatEnd->GetUniqueName().back() == end) return true;
    }
    return false;
}

// A path's shape: from the start to a goal in single steps, over no blocked cell, through no
// code-4 cell but at its ends, and past an end "1" only after an end "0".
void ExpectWellFormed(const AsciiGrid& built, const std::vector<GridCell>& path, const char* name) {
    // A fatal assertion in a void helper leaves only the helper, so front() and back() are not
    // called on an empty path while the caller's loop goes on.
    ASSERT_FALSE(path.empty()) << name;
    EXPECT_EQ(path.front(), built.start) << name;
    EXPECT_NE(std::find(built.goals.begin(), built.goals.end(), path.back()), built.goals.end()) << name;
    bool passedEndZero = false;
    for (size_t i = 0; i < path.size(); ++i) {
        // The start has no step before it, and its code is not checked for 0 either.
        if (i > 0) {
            EXPECT_LE(std::abs(path[i].Column - path[i - 1].Column), 1) << name << " step " << i;
            EXPECT_LE(std::abs(path[i].Row - path[i - 1].Row), 1) << name << " step " << i;
            // Both differences may be 0 at once, which would be a repeated cell; this line rules
            // that out. Diagonal steps, with both at 1, are allowed.
            EXPECT_NE(path[i], path[i - 1]) << name << " step " << i;
            EXPECT_NE(CodeAt(built, path[i]), 0) << name << " step " << i;
        }
        // Writing i + 1 < size() avoids subtracting from an unsigned size. In a path of 4 cells
        // only cells 1 and 2 are tested, so a start or goal of code 4 passes.
        if (i > 0 && i + 1 < path.size()) {
            EXPECT_NE(CodeAt(built, path[i]), 4) << name << " step " << i;
        }
        // Updated before the check for end 1, so a cell carrying both ends counts as passed in
        // order. Boats are not told apart: end 0 of one also satisfies end 1 of another.
        passedEndZero = passedEndZero || IsBoatEndCell(built, path[i], '0');
        if (IsBoatEndCell(built, path[i], '1')) {
            EXPECT_TRUE(passedEndZero) << name << " step " << i;
        }
    }
}

struct SearchCase {
    const char* fixture;
    int action;
    // Counts cells, both ends included: the six steps through the corridor give 7.
    size_t length;  // 0: no path
};

TEST(GridGroundSearch, FixturesGiveTheirPaths) {
    const SearchCase cases[] = {
        {"corridor", kNoAction, 7},
        {"open", kNoAction, 11},
        {"two_goals", kNoAction, 2},
        {"water", kNoAction, 0},
        {"water", kBoat, 5},
        {"boat", kNoAction, 0},
        {"boat", kBoat, 7},
        {"boat_reversed", kBoat, 0},
        {"land_only", kBoat, 0},
        {"land_bridge", kBoat, 7},
        {"border", kNoAction, 3},
        {"special_on_route", kNoAction, 0},
        {"special_beside", kNoAction, 5},
        {"special_start", kNoAction, 4},
        {"walled", kNoAction, 0},
    };
    for (const SearchCase& c : cases) {
        AsciiGrid built = LoadAsciiGrid(c.fixture);
        Game::Workman worker;
        worker.SetAction(c.action);
        built.grid->SetSearchUnit(&worker);
        // ExpectWellFormed later compares with built.goals, so the search gets a copy. The path
        // starts with a stray cell, which a failed search has to remove for the length 0 to hold.
        std::vector<GridCell> goals = built.goals, path{{9, 9}};
        const bool found = built.grid->FindPath(goals, path, built.start.Column, built.start.Row);
        EXPECT_EQ(found, c.length > 0) << c.fixture << " action " << c.action;
        EXPECT_EQ(path.size(), c.length) << c.fixture << " action " << c.action;
        if (found) ExpectWellFormed(built, path, c.fixture);
    }
}

TEST(GridGroundSearch, AGoalOnTheStartIsThatOneCell) {
    AsciiGrid built = LoadAsciiGrid("corridor");
    std::vector<GridCell> path;
    // The start counts as the first cell of a path, so a search that has nowhere to go succeeds
    // with one cell rather than an empty path.
    EXPECT_TRUE(built.grid->FindPathTo(path, built.start.Column, built.start.Row, built.start.Column,
                                       built.start.Row));
    EXPECT_EQ(path, (std::vector<GridCell>{built.start}));
}

TEST(GridGroundSearch, OfTwoGoalsAtOneDistanceTheOneMetFirstWins) {
    AsciiGrid built = LoadAsciiGrid("two_goals");
    std::vector<GridCell> path;
    ASSERT_TRUE(built.grid->FindPath(built.goals, path, built.start.Column, built.start.Row));
    EXPECT_EQ(path.back(), (GridCell{0, 0}));  // column step -1 is tried first
}

// Each corridor cell has a single neighbour one step nearer the start, so the random choice in the
// walk back has nothing to vary.
TEST(GridGroundSearch, ACorridorGivesOnePathOnEveryCall) {
    AsciiGrid built = LoadAsciiGrid("corridor");
    std::vector<GridCell> first, again;
    ASSERT_TRUE(built.grid->FindPath(built.goals, first, built.start.Column, built.start.Row));
    for (int call = 0; call < 5; ++call) {
        // The first search has already moved built.goals to grid indices, so each later call reads
        // its goals anew. Reusing the old list would ask for a cell one further right and down.
        std::vector<GridCell> goals = LoadAsciiGrid("corridor").goals;
        ASSERT_TRUE(built.grid->FindPath(goals, again, built.start.Column, built.start.Row));
        EXPECT_EQ(again, first) << call;
    }
}

// The walk back runs from the goal to the start, so the choice is made at the later cell of each
// pair. For every diagonal step the test looks at that cell's four side neighbours in the path
// map, which still holds the wave after FindPath returns.
TEST(GridGroundSearch, OpenGroundStepsBackOrthogonallyWheneverItCan) {
    AsciiGrid built = LoadAsciiGrid("open");
    for (int call = 0; call < 8; ++call) {
        std::vector<GridCell> goals = built.goals, path;
        ASSERT_TRUE(built.grid->FindPath(goals, path, built.start.Column, built.start.Row));
        for (size_t i = 1; i < path.size(); ++i) {
            const GridCell from = path[i - 1], to = path[i];
            if (from.Column == to.Column || from.Row == to.Row) continue;
            // A predecessor holds a value one lower: from a cell the wave numbered 6, the walk
            // goes to a 5. No side neighbour may hold that 5 if the step was diagonal.
            const int wanted = built.grid->GetPathValue(to.Column + 1, to.Row + 1) - 1;
            for (const GridCell step : {GridCell{1, 0}, GridCell{0, 1}, GridCell{-1, 0}, GridCell{0, -1}})
                EXPECT_NE(built.grid->GetPathValue(to.Column + 1 + step.Column, to.Row + 1 + step.Row),
                          wanted)
                    << "call " << call << " step " << i;
        }
    }
}

TEST(GridGroundSearch, WaterCrossedInABoatHoldsWaveValuesAfterwards) {
    AsciiGrid built = LoadAsciiGrid("water");
    Game::Workman worker;
    worker.SetAction(kBoat);
    built.grid->SetSearchUnit(&worker);
    std::vector<GridCell> path;
    ASSERT_TRUE(built.grid->FindPath(built.goals, path, built.start.Column, built.start.Row));
    // Indices (3, 1) and (4, 1) are world cells {2, 0} and {3, 0}. They hold step counts of the
    // wave, not a mark for water.
    EXPECT_EQ(built.grid->GetPathValue(3, 1), 3);
    EXPECT_EQ(built.grid->GetPathValue(4, 1), 4);
}

TEST(GridGroundSearch, TheWaveEntersACode4CellButDoesNotLeaveIt) {
    AsciiGrid built = LoadAsciiGrid("special_on_route");
    std::vector<GridCell> path;
    EXPECT_FALSE(built.grid->FindPath(built.goals, path, built.start.Column, built.start.Row));
    EXPECT_EQ(built.grid->GetPathValue(3, 1), 3);  // entered
    EXPECT_EQ(built.grid->GetPathValue(4, 1), 0);  // never reached through it
}

TEST(GridGroundSearch, AHeldPassZeroOpensEndOneOfThatBoat) {
    for (const char* key : {"boat_1", "boat_2"}) {
        AsciiGrid built = LoadAsciiGrid("boat_reversed");
        Game::Workman worker;
        worker.SetAction(kBoat);
        // Without a pass this fixture gives a boatman no path, as the table above shows. Holding
        // end 0 of boat_1 makes up for not having entered it on the way; the same pass for boat_2
        // changes nothing, so passes are matched by key.
        worker.EnterBoat(key, "0");
        built.grid->SetSearchUnit(&worker);
        std::vector<GridCell> path;
        EXPECT_EQ(built.grid->FindPath(built.goals, path, built.start.Column, built.start.Row),
                  std::string(key) == "boat_1")
            << key;
    }
}

TEST(GridGroundSearch, ABoatEndLinkedToAnotherWorkerIsNeverEntered) {
    struct Case {
        bool searchForLinked;
        bool withUnit;
        bool found;
    };
    // The last case searches with no unit at all and finds no path either.
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{false, false, false}}) {
        AsciiGrid built = LoadAsciiGrid("boat");
        Game::Workman searching, other;
        searching.SetAction(kBoat);
        built.boatEnds[0]->SetLinkedUnit(c.searchForLinked ? &searching : &other);
        built.grid->SetSearchUnit(c.withUnit ? &searching : nullptr);
        std::vector<GridCell> path;
        EXPECT_EQ(built.grid->FindPath(built.goals, path, built.start.Column, built.start.Row), c.found)
            << c.searchForLinked << c.withUnit;
    }
}

TEST(GridGroundSearch, GoalsMoveToGridIndicesAndThoseOffTheGridAreLeftOut) {
    AsciiGrid built = LoadAsciiGrid("corridor");
    // The first two goals lie off the grid. All three are shifted by one and stay in the list,
    // {70, 3} becoming {71, 4}; being left out means only that the search ignores them. The path
    // itself comes back in world cells.
    std::vector<GridCell> goals{{-9, -9}, {70, 3}, built.goals[0]}, path;
    ASSERT_TRUE(built.grid->FindPath(goals, path, built.start.Column, built.start.Row));
    EXPECT_EQ(path.back(), built.goals[0]);
    EXPECT_EQ(goals, (std::vector<GridCell>{{-8, -8}, {71, 4}, {7, 1}}));
}

// Flattens the layer row by row, so one comparison covers every cell of it.
std::vector<int> PathValues(const Game::Grid& grid) {
    std::vector<int> values;
    for (int r = 0; r < Game::Grid::kRows; ++r) {
        for (int c = 0; c < Game::Grid::kColumns; ++c) values.push_back(grid.GetPathValue(c, r));
    }
    return values;
}

TEST(GridGroundSearch, NoGoalOnTheGridFindsNothingWithoutAWave) {
    // The second list misses the grid on three sides: after the shift its goals have column -1,
    // column 66 and row 50.
    const std::vector<GridCell> cases[] = {{}, {{-2, 3}, {65, 0}, {3, 49}}};
    for (const std::vector<GridCell>& question : cases) {
        for (const bool kept : {false, true}) {
            AsciiGrid built = LoadAsciiGrid("open");
            // Building the map first gives the values to compare with; a wave would overwrite some
            // of them with step counts.
            built.grid->BuildPathMap();
            const std::vector<int> builtValues = PathValues(*built.grid);
            std::vector<GridCell> goals = question, path{{1, 1}};
            Game::KeptWave wave;
            const bool found =
                kept ? built.grid->FindPathKept(goals, path, built.start.Column, built.start.Row, wave)
                     : built.grid->FindPath(goals, path, built.start.Column, built.start.Row);
            EXPECT_FALSE(found) << question.size() << kept;
            EXPECT_TRUE(path.empty()) << question.size() << kept;
            // No wave left its steps: the layer reads as built.
            EXPECT_EQ(PathValues(*built.grid), builtValues) << question.size() << kept;
        }
    }
}

TEST(GridGroundSearch, AStartOffTheGridFindsNothing) {
    AsciiGrid built = LoadAsciiGrid("border");
    // Each start leaves the grid in one direction only, as index column -1, row -1, column 66 and
    // row 50. The goal {1, -1} is index (2, 0) on the border, so it is not what fails.
    for (const GridCell start : {GridCell{-2, -1}, GridCell{-1, -2}, GridCell{65, 0}, GridCell{0, 49}}) {
        std::vector<GridCell> path{{1, 1}};
        EXPECT_FALSE(built.grid->FindPathTo(path, start.Column, start.Row, 1, -1))
            << start.Column << start.Row;
        EXPECT_TRUE(path.empty());
    }
}

TEST(GridGroundSearch, RemoveBlockedTargetsDropsCellsOffTheGridOrBlocked) {
    AsciiGrid built = LoadAsciiGrid("corridor");
    built.grid->BuildPathMap();
    // The cells stay in world numbers here. {-1, -1} goes because its index (0, 0) is blocked, not
    // because it is off the grid. The survivors come back in another order, {3, 0} before {0, 0},
    // so a caller must not rely on the order it passed in.
    std::vector<GridCell> cells{{-1, -1}, {0, 0}, {70, 0}, {3, 0}, {0, -2}};
    built.grid->RemoveBlockedTargets(cells);
    EXPECT_EQ(cells, (std::vector<GridCell>{{3, 0}, {0, 0}}));
}

TEST(GridBoatEnd, ANameGivesItsKeyAndEnd) {
    struct Case {
        const char* name;
        const char* key;  // null: no boat end
        char end;
    };
    // The key is the name without its last character, but the end need not be that character:
    // boat_12_x gives 2, not x. Case matters, so Boat_10 is no boat end.
    for (const Case c :
         {Case{"boat_30", "boat_3", '0'}, Case{"boat_31", "boat_3", '1'}, Case{"boat_12_x", "boat_12_", '2'},
          Case{"boat", nullptr, 0}, Case{"boat_", nullptr, 0}, Case{"boat__1", nullptr, 0},
          Case{"Boat_10", nullptr, 0}, Case{"", nullptr, 0}}) {
        const std::optional<Game::BoatEnd> end = Game::ReadBoatEnd(c.name);
        ASSERT_EQ(end.has_value(), c.key != nullptr) << c.name;
        if (end) {
            EXPECT_EQ(end->key, c.key) << c.name;
            EXPECT_EQ(end->end, c.end) << c.name;
        }
    }
}

int AirIndex(const GridCell& world) {
    // One column right is +1 and one row down is +kColumns. World {6, 0} becomes 7 + kColumns.
    return world.Column + 1 + (world.Row + 1) * Game::Grid::kColumns;
}

TEST(GridAirSearch, RoutesRunFromTheGoalBackToTheStart) {
    AsciiGrid built = LoadAsciiGrid("corridor");
    const int start = AirIndex(built.start), goal = AirIndex(built.goals[0]);
    struct Case {
        int start;
        int goal;
        std::vector<int> route;
    };
    // Air routes start at the goal, the reverse of what FindPath gives, and hold both ends.
    const Case cases[] = {
        {start, start, {start}},
        {start, start + 1, {start + 1, start}},
        {start, goal, {goal, goal - 1, goal - 2, goal - 3, goal - 4, goal - 5, start}},
        {start, 0, {}},  // a blocked goal is never reached
        {-1, goal, {}},  // off the grid
        {start, 3300, {}},
    };
    for (const Case& c : cases) {
        // The leftover 7 must be gone from the answer, also when that answer is empty.
        std::vector<int> route{7};
        EXPECT_EQ(built.grid->FindAirPath(route, c.start, c.goal), c.route) << c.start << " to " << c.goal;
    }
}

TEST(GridAirSearch, AnUnreachableGoalEnds) {
    AsciiGrid built = LoadAsciiGrid("walled");
    std::vector<int> route;
    // The search has to stop once it runs out of cells; if it took up visited cells again, this
    // test would hang rather than fail.
    EXPECT_TRUE(built.grid->FindAirPath(route, AirIndex(built.start), AirIndex(built.goals[0])).empty());
}

}  // namespace
