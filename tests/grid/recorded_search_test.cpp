// Ground searches whose answers are recorded as one digest: the paths, the path map every search
// leaves and the shared generator's state after each, over an open field, a walled maze, a field
// of objects and speckled ground with water and dead ends, on foot and in a boat. The walk back
// picks at random among equally short paths, so any change to the search, however small (another
// of the shortest paths, a draw more or less, a cell of the map written differently), changes the
// digest; a faster search must keep it.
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

struct Digest {
    uint64_t value = 1469598103934665603ull;
    void Add(int64_t item) { value = (value ^ static_cast<uint64_t>(item)) * 1099511628211ull; }
};

constexpr test::Ground kGrounds[] = {test::Ground::kOpen, test::Ground::kMaze, test::Ground::kOpen,
                                     test::Ground::kSpeckled};

uint64_t RecordedSearches() {
    test::Questions questions(2024u);
    Digest digest;
    Engine::Utils::SetRandomState(0x09158B8Bu);
    Game::Grid::ResetWalkBackOrders();
    for (int kind = 0; kind < 4; ++kind) {
        const auto grid = std::make_unique<Game::Grid>();
        grid->SetCellsData(test::GroundCodes(kGrounds[kind], questions));
        if (kind == 2) {
            for (int i = 0; i < 300; ++i) {
                auto* object = new Game::GridObject();
                object->SetPosition({static_cast<float>(i * 37 % 1000), static_cast<float>(i * 53 % 740)});
                object->SetGrid("0,0,0,1,0,0");
                object->SetVisible(i % 5 != 0);
                grid->AddChild(object);
            }
        }
        if (kind == 3) {
            // Boat ends: end "1" of a boat is passed only by a branch that entered its end "0".
            for (const char* name : {"boat_10", "boat_11", "boat_20", "boat_21", "boat_11", "boat_21"}) {
                auto* end = new Game::GridObject();
                end->SetUniqueName(name);
                end->SetPosition({static_cast<float>(questions.Below(kColumns - 2) * 16),
                                  static_cast<float>(questions.Below(kRows - 2) * 16)});
                end->SetGrid("0,0,1,1,0,1");
                grid->AddChild(end);
            }
        }
        Game::Workman boatman;
        boatman.SetAction(kBoatAction);
        for (int search = 0; search < 40; ++search) {
            grid->SetSearchUnit(kind == 3 && search % 2 == 1 ? &boatman : nullptr);
            const int column = questions.Below(kColumns - 2), row = questions.Below(kRows - 2);
            std::vector<GridCell> goals;
            for (int count = 1 + questions.Below(3); count > 0; --count)
                goals.push_back({questions.Below(kColumns - 2), questions.Below(kRows - 2)});
            std::vector<GridCell> path;
            digest.Add(grid->FindPath(goals, path, column, row));
            for (const GridCell& cell : path) digest.Add(cell.Column * 100 + cell.Row);
            for (int r = 0; r < kRows; ++r) {
                for (int c = 0; c < kColumns; ++c) digest.Add(grid->GetPathValue(c, r));
            }
            digest.Add(Engine::Utils::RandomInt(1u << 30));
        }
        grid->SetSearchUnit(nullptr);
    }
    return digest.value;
}

TEST(GridGroundSearch, RecordedSearchesGiveTheirRecordedAnswers) {
    EXPECT_EQ(RecordedSearches(), 0xfc56adb380b0717aull);
}

}  // namespace
