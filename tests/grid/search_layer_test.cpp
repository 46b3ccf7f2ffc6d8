// The grid's search layer and cell lists are built again only when what they read changed, and
// a kept wave answers only the same search on the same map: every change that alters a search
// must show in the next one, whether the search keeps its wave or not.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "src/engine/utils/random.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/grid/workman.h"

namespace {

using Game::Grid;
using Game::GridCell;
using Game::GridObject;

constexpr int kWallColumn = 10;
constexpr int kGapRow = 20;

// A free field split by a wall at world column 10, open at row 20 only.
std::string WalledTerrain(bool gapOpen) {
    std::string cells(3300, '0');
    for (int r = 1; r < Grid::kRows - 1; ++r) {
        for (int c = 1; c < Grid::kColumns - 1; ++c) {
            const bool wall = c == kWallColumn + 1 && (r != kGapRow + 1 || !gapOpen);
            cells[static_cast<size_t>(c + r * Grid::kColumns)] = wall ? '0' : '1';
        }
    }
    return cells;
}

// The grid, a plug object standing in the gap (with the footprint and name a case gives) and a
// worker that is not the one searching.
struct Field {
    std::unique_ptr<Grid> grid = std::make_unique<Grid>();
    GridObject* plug = new GridObject();
    Game::Workman other;

    Field(const std::string& footprint, const std::string& name) {
        grid->SetCellsData(WalledTerrain(true));
        plug->SetPosition({kWallColumn * 16.0f, kGapRow * 16.0f});
        plug->SetGrid(footprint);
        plug->SetUniqueName(name);
        grid->AddChild(plug);
    }
};

struct ChangeCase {
    const char* name;
    const char* footprint;
    const char* plugName;
    std::function<void(Field&)> change;
    bool foundBefore;
    bool foundAfter;
    // The plug is a boat end that another worker holds.
    bool startsTaken = false;
};

bool SearchAcross(Grid& grid, Game::KeptWave* kept) {
    std::vector<GridCell> goals{{kWallColumn + 5, kGapRow}}, path;
    return kept != nullptr ? grid.FindPathKept(goals, path, kWallColumn - 5, kGapRow, *kept)
                           : grid.FindPath(goals, path, kWallColumn - 5, kGapRow);
}

// Each case searched twice before its change and once after, with kept waves and without.
template <size_t kCount>
void ExpectEachChangeSeen(const ChangeCase (&cases)[kCount]) {
    for (const bool keep : {false, true}) {
        for (const ChangeCase& c : cases) {
            Field field(c.footprint, c.plugName);
            if (c.startsTaken) field.plug->SetLinkedUnit(&field.other);
            Game::KeptWave kept;
            Game::KeptWave* wave = keep ? &kept : nullptr;
            EXPECT_EQ(SearchAcross(*field.grid, wave), c.foundBefore) << c.name << (keep ? " kept" : "");
            EXPECT_EQ(SearchAcross(*field.grid, wave), c.foundBefore)
                << c.name << (keep ? " kept, again" : "");
            c.change(field);
            EXPECT_EQ(SearchAcross(*field.grid, wave), c.foundAfter) << c.name << (keep ? " kept" : "");
            // The worker is destroyed before the plug, which must not keep it.
            if (field.plug != nullptr) field.plug->SetLinkedUnit(nullptr);
        }
    }
}

TEST(GridSearchLayer, EveryChangeThatAltersASearchShowsInTheNextOne) {
    const ChangeCase cases[] = {
        {"blocking object added", "0,0,1", "plug",
         [](Field& f) {
             auto* wall = new GridObject();
             wall->SetPosition(f.plug->Position);
             wall->SetGrid("0,0,0");
             f.grid->AddChild(wall);
         },
         true, false},
        {"removed", "0,0,0", "plug",
         [](Field& f) {
             delete f.grid->RemoveChildAt(0);
             f.plug = nullptr;
         },
         false, true},
        {"moved", "0,0,0", "plug",
         [](Field& f) {
             f.plug->SetPosition({16.0f, 16.0f});
         },
         false, true},
        {"moved through the field", "0,0,0", "plug", [](Field& f) { f.plug->Position.y += 16.0f; }, false,
         true},
        {"hidden", "0,0,0", "plug", [](Field& f) { f.plug->SetVisible(false); }, false, true},
        {"shown", "0,0,0", "plug",
         [](Field& f) {
             f.plug->SetVisible(false);
             SearchAcross(*f.grid, nullptr);
             f.plug->SetVisible(true);
         },
         false, false},
        {"footprint", "0,0,0", "plug", [](Field& f) { f.plug->SetGrid("0,0,1"); }, false, true},
        {"footprint field", "0,0,1", "plug", [](Field& f) { f.plug->Grid[0].Value = 0; }, true, false},
        {"terrain text", "", "plug", [](Field& f) { f.grid->SetCellsData(WalledTerrain(false)); }, true,
         false},
        {"terrain cell", "", "plug",
         [](Field& f) { f.grid->GetCells().At(kWallColumn + 1, kGapRow + 1) = 0; }, true, false},
        // End "1" of a boat is passed only by a branch that entered its end "0".
        {"named a boat end", "0,0,1", "plug", [](Field& f) { f.plug->SetUniqueName("boat_11"); }, true,
         false},
        {"boat end taken", "0,0,1", "boat_10", [](Field& f) { f.plug->SetLinkedUnit(&f.other); }, true,
         false},
        {"boat end freed", "0,0,1", "boat_10", [](Field& f) { f.plug->SetLinkedUnit(nullptr); }, false, true,
         true},
    };
    ExpectEachChangeSeen(cases);
}

// Loading, animations and the level screen write the objects' fields without a setter: the
// next search reads every one of them, whatever stays the same beside the change (the length
// of a name or a footprint, the buffer they are kept in).
TEST(GridSearchLayer, AFieldWrittenDirectlyShowsInTheNextSearch) {
    const ChangeCase cases[] = {
        {"visibility", "0,0,0", "plug", [](Field& f) { f.plug->Visible = false; }, false, true},
        {"position off every cell", "0,0,0", "plug",
         [](Field& f) { f.plug->Position.x = std::numeric_limits<float>::quiet_NaN(); }, false, true},
        {"footprint cell's column", "0,0,0", "plug", [](Field& f) { f.plug->Grid[0].Column = 3; }, false,
         true},
        {"footprint of the same length", "0,0,0", "plug",
         [](Field& f) {
             // Copied over the same cells, not moved in with new ones.
             f.plug->Grid.assign({{0, 0, 1}});
         },
         false, true},
        {"footprint grown", "", "plug",
         [](Field& f) {
             f.plug->Grid.push_back({0, 0, 0});
         },
         true, false},
        {"footprint emptied", "0,0,0", "plug", [](Field& f) { f.plug->Grid.clear(); }, false, true},
        // A boat's end "1" is passed only by a branch that entered its end "0".
        {"short name, one character", "0,0,1", "boat_10", [](Field& f) { f.plug->UniqueName.back() = '1'; },
         true, false},
        {"long name, one character", "0,0,1", "boat_10_of_the_long_river_crossing",
         [](Field& f) { f.plug->UniqueName[6] = '1'; }, true, false},
    };
    ExpectEachChangeSeen(cases);
}

TEST(GridSearchLayer, AKeptWaveAnswersAsANewSearchDoes) {
    // Through the gap, with many shortest paths: the walk back draws at every step. The second
    // goal lies in the wall, out of the wave's reach.
    Field field("", "none");
    const std::vector<GridCell> question{{kWallColumn + 8, kGapRow + 3}, {kWallColumn, kGapRow + 20}};
    std::vector<GridCell> path, keptPath;
    Game::KeptWave kept;
    for (int round = 0; round < 3; ++round) {
        Engine::Utils::SetRandomState(1234u);
        std::vector<GridCell> goals = question;
        ASSERT_TRUE(field.grid->FindPath(goals, path, kWallColumn - 8, kGapRow - 3));
        const uint32_t afterNew = Engine::Utils::RandomInt(1u << 30);
        Engine::Utils::SetRandomState(1234u);
        goals = question;
        ASSERT_TRUE(field.grid->FindPathKept(goals, keptPath, kWallColumn - 8, kGapRow - 3, kept));
        EXPECT_EQ(Engine::Utils::RandomInt(1u << 30), afterNew) << round;
        EXPECT_EQ(keptPath.size(), path.size()) << round;
        EXPECT_EQ(keptPath.front(), path.front()) << round;
        EXPECT_EQ(keptPath.back(), path.back()) << round;
        // The goal in the wall stays marked as a goal, as the wave left it, kept or not.
        std::vector<GridCell> blocked{question[1]};
        field.grid->RemoveBlockedTargets(blocked);
        EXPECT_EQ(blocked.size(), 1u) << round;
    }
}

TEST(GridCellLists, AnObjectThatMovesOrChangesItsFootprintIsListedWhereItStandsNow) {
    Grid grid;
    auto* worker = new Game::Workman();
    worker->SetPosition({32.0f, 32.0f});
    worker->SetGrid("0,0,1");
    grid.AddChild(worker);
    grid.RebuildCellLists();
    ASSERT_EQ(grid.GetObjectsOnCell(3, 3).size(), 1u);
    worker->Position.x += 7.0f;  // still cell 3: nothing to rebuild
    grid.RebuildCellLists();
    EXPECT_EQ(grid.GetObjectsOnCell(3, 3).size(), 1u);
    worker->Position.x += 10.0f;
    grid.RebuildCellLists();
    EXPECT_TRUE(grid.GetObjectsOnCell(3, 3).empty());
    EXPECT_EQ(grid.GetObjectsOnCell(4, 3).size(), 1u);
    worker->SetGrid("0,0,1,0,1,1");
    grid.RebuildCellLists();
    EXPECT_EQ(grid.GetObjectsOnCell(4, 4).size(), 1u);
    delete grid.RemoveChildAt(0);
    grid.RebuildCellLists();
    EXPECT_TRUE(grid.GetObjectsOnCell(4, 3).empty());
}

}  // namespace
