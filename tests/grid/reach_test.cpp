// One wave from a start answers for every goal list what a search from that start would: the
// length of its path, and, with the walk back's draws made for that length, the same choices
// for every later search.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/engine/utils/random.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/grid/workman.h"
#include "tests/grid/search_grounds.h"

namespace {

using Game::GridCell;

constexpr int kColumns = Game::Grid::kColumns;
constexpr int kRows = Game::Grid::kRows;
constexpr int kBoatAction = 16;

using test::Questions;

// A world cell, now and then one off the grid or on its border.
GridCell Cell(Questions& questions) {
    return {questions.Below(kColumns + 2) - 2, questions.Below(kRows + 2) - 2};
}

// Open ground, a walled maze, and speckled ground with water, dead ends and boat ends.
std::unique_ptr<Game::Grid> Field(int kind, Questions& questions) {
    constexpr test::Ground kGrounds[] = {test::Ground::kOpen, test::Ground::kMaze, test::Ground::kSpeckled};
    const std::string cells = test::GroundCodes(kGrounds[kind], questions);
    auto grid = std::make_unique<Game::Grid>();
    grid->SetCellsData(cells);
    if (kind == 2) {
        for (const char* name : {"boat_10", "boat_11", "boat_20", "boat_21", "boat_11"}) {
            auto* end = new Game::GridObject();
            end->SetUniqueName(name);
            end->SetPosition({static_cast<float>(questions.Below(kColumns - 2) * 16),
                              static_cast<float>(questions.Below(kRows - 2) * 16)});
            end->SetGrid("0,0,1,1,0,1");
            grid->AddChild(end);
        }
    }
    return grid;
}

size_t SearchedLength(Game::Grid& grid, std::vector<GridCell> goals, GridCell start) {
    std::vector<GridCell> path;
    return grid.FindPath(goals, path, start.Column, start.Row) ? path.size() : 0;
}

TEST(GridReach, EveryGoalListIsReachedAsASearchReachesIt) {
    Questions questions(77u);
    size_t found = 0, missed = 0;
    for (int kind = 0; kind < 3; ++kind) {
        const auto grid = Field(kind, questions);
        Game::Workman boatman;
        boatman.SetAction(kBoatAction);
        for (int round = 0; round < 12; ++round) {
            grid->SetSearchUnit(kind == 2 && round % 2 == 1 ? &boatman : nullptr);
            const GridCell start = Cell(questions);
            const Game::Grid::Reach reach = grid->ReachFrom(start.Column, start.Row);
            for (int ask = 0; ask < 25; ++ask) {
                std::vector<GridCell> goals;
                for (int count = questions.Below(4); count > 0; --count) goals.push_back(Cell(questions));
                if (ask == 0) goals.push_back(start);
                const size_t length = SearchedLength(*grid, goals, start);
                EXPECT_EQ(reach.PathLength(goals), length) << kind << " round " << round << " ask " << ask;
                ++(length > 0 ? found : missed);
            }
        }
        grid->SetSearchUnit(nullptr);
    }
    // Both answers are asked often enough to mean something.
    EXPECT_GT(found, 200u);
    EXPECT_GT(missed, 50u);
}

TEST(GridReach, DrawingTheWalkBackLeavesTheNextSearchAsASearchWould) {
    Questions questions(77u);
    const auto grid = Field(0, questions);
    const std::vector<GridCell> first{{50, 40}, {10, 45}}, second{{60, 5}};
    const auto nextPath = [&](bool searchFirst) {
        Game::Grid::ResetWalkBackOrders();
        Engine::Utils::SetRandomState(4321u);
        if (searchFirst) {
            EXPECT_EQ(SearchedLength(*grid, first, {3, 3}), 43u);
        } else {
            EXPECT_EQ(grid->ReachFrom(3, 3).PathLength(first), 43u);
            Game::Grid::DrawWalkBack(43);
        }
        std::vector<GridCell> goals = second, path;
        EXPECT_TRUE(grid->FindPath(goals, path, 3, 3));
        path.push_back({static_cast<int>(Engine::Utils::RandomInt(1u << 30)), 0});
        return path;
    };
    EXPECT_EQ(nextPath(false), nextPath(true));
}

}  // namespace
