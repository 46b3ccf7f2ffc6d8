// The grid's search layer, its per-cell object lists and the lookups built on them.
#include "src/grid/grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "src/grid/workman.h"

namespace {

using Game::Grid;
using Game::GridObject;

// Positions are in world units, 16 to a cell, while the grid's cell numbers are one higher because
// of the border: an object at (0, 0) with offset (0, 0) stands on cell (1, 1).
template <class Object = GridObject>
Object* Place(Grid& grid, float x, float y, const std::string& footprint) {
    auto* object = new Object();
    object->SetPosition({x, y});
    object->SetGrid(footprint);
    grid.AddChild(object);
    return object;
}

TEST(GridFootprints, APositionRoundsToTheNearestCellUnlessItIsAMultipleOf16) {
    struct Case {
        float x;
        int column;  // -1: off the playing field
    };
    // 40 / 16 = 2.5 rounds to 3 and the border makes it 4; 39 / 16 is about 2.44 and gives 3. The
    // field ends at column 64: 1008 still reaches it, 1024 would be 65, and -16 falls on the
    // border column 0.
    for (const Case c :
         {Case{40, 4}, Case{32, 3}, Case{-16, -1}, Case{39, 3}, Case{1008, 64}, Case{1024, -1}}) {
        const std::optional<Game::PlacedCell> placed = Game::PlaceFootprintCell({c.x, 16.0f}, 0, 0);
        EXPECT_EQ(placed ? placed->column : -1, c.column) << c.x;
        if (placed) {
            EXPECT_EQ(placed->row, 2) << c.x;
        }
    }
    EXPECT_FALSE(Game::PlaceFootprintCell({NAN, 0.0f}, 0, 0));
    // An offset at the top of the int range must give no cell instead of overflowing when the
    // border and position are added.
    EXPECT_FALSE(Game::PlaceFootprintCell({0.0f, 0.0f}, 2147483647, 0));
}

TEST(GridPathMap, TerrainCodesGiveTheirPathValues) {
    const auto grid = std::make_unique<Grid>();
    // '/' is the character just before '0', so it tests a code below the range; like 0 and 7 it
    // counts as blocked.
    grid->SetCellsData("0123457/");
    grid->BuildPathMap();
    const int expected[] = {-1, 0, -2, -2, -3, -4, -1, -1};
    for (int c = 0; c < 8; ++c) EXPECT_EQ(grid->GetPathValue(c, 0), expected[c]) << c;
}

TEST(GridPathMap, FootprintsOverwriteInChildOrderAndOnlyVisibleObjectsChangeTheLayer) {
    const auto grid = std::make_unique<Grid>();
    // 3300 is 66 columns by 50 rows, border included. Code 1 gives the value 0, so any other value
    // below comes from a footprint.
    grid->SetCellsData(std::string(3300, '1'));
    GridObject* first = Place(*grid, 0, 0, "0,0,0,1,0,4,2,0,3,3,0,7");
    GridObject* later = Place(*grid, 16, 0, "0,0,2");  // on first's second cell
    GridObject* hidden = Place(*grid, 0, 16, "0,0,0");
    hidden->SetVisible(false);
    Place<Game::Workman>(*grid, 0, 32, "0,0,0");
    grid->BuildPathMap();

    EXPECT_EQ(grid->GetPathValue(1, 1), -1);
    EXPECT_EQ(grid->GetPathValue(2, 1), -2);
    EXPECT_EQ(grid->GetPathValue(3, 1), -2);  // code 3 like code 2
    EXPECT_EQ(grid->GetPathValue(4, 1), -1);  // code 7 blocked
    EXPECT_EQ(grid->GetObjectAtPoint(0, 0), first);
    EXPECT_EQ(grid->GetObjectAtPoint(16, 0), later);
    EXPECT_EQ(grid->GetPathValue(1, 2), 0);  // the hidden object leaves the terrain
    EXPECT_EQ(grid->GetObjectAtPoint(0, 16), hidden);
    EXPECT_EQ(grid->GetPathValue(1, 3), 0);  // the worker marks nothing
    EXPECT_EQ(grid->GetObjectAtPoint(0, 32), nullptr);

    // With its footprint emptied, the later object no longer covers cell (2, 1). Rebuilding has to
    // start from the terrain again, so that the first object's code 4 shows as -3.
    later->SetGrid("");
    grid->BuildPathMap();
    EXPECT_EQ(grid->GetPathValue(2, 1), -3);
    EXPECT_EQ(grid->GetObjectAtPoint(16, 0), first);
}

TEST(GridPathMap, PointsOffTheGridFindNothing) {
    const auto grid = std::make_unique<Grid>();
    Place(*grid, -16, -16, "1,1,0");
    grid->BuildPathMap();
    EXPECT_NE(grid->GetObjectAtPoint(-15, -15), nullptr);  // truncation: still cell (0, 0) + 1
    // 1040 / 16 + 1 = 66 and 784 / 16 + 1 = 50 are the first column and row past the grid.
    for (const auto& [x, y] : {std::pair{-33, 0}, {0, -17}, {1040, 0}, {0, 784}, {-2147483647, 0}})
        EXPECT_EQ(grid->GetObjectAtPoint(x, y), nullptr) << x << " " << y;
}

TEST(GridCellLists, ProxiesStandForTheirObjectsAndWorkersAndHiddenObjectsCount) {
    const auto grid = std::make_unique<Grid>();
    auto* proxy = new Engine::TransformActor();
    // The proxy carries the reference and the position, its child the footprint. The rebuild gives
    // the child the proxy's position, and (48, 16) becomes cell (4, 2).
    proxy->SetExternalReference("res/json/Levels/templates/Tree.json>Tree");
    proxy->SetPosition({48, 16});
    auto* loaded = new GridObject();
    loaded->SetGrid("0,0,0");
    proxy->AddChild(loaded);
    grid->AddChild(proxy);
    GridObject* plain = Place(*grid, 48, 16, "0,0,1,1,0,1");
    plain->SetVisible(false);
    auto* worker = Place<Game::Workman>(*grid, 64, 16, "0,0,1");
    // A child that is no grid object must be passed over without entering a list.
    grid->AddChild(new Engine::SpriteActor());
    grid->RebuildCellLists();

    EXPECT_EQ(loaded->Position.x, 48.0f);
    EXPECT_EQ(loaded->Position.y, 16.0f);
    EXPECT_EQ(grid->GetObjectsOnCell(4, 2), (std::vector<GridObject*>{loaded, plain}));
    EXPECT_EQ(grid->GetObjectsOnCell(5, 2), (std::vector<GridObject*>{plain, worker}));
    EXPECT_TRUE(grid->GetObjectsOnCell(6, 2).empty());
}

TEST(GridCellLists, ObjectsSharingCellsComeRowByRowNeverTheWorkerNorTheObjectItself) {
    const auto grid = std::make_unique<Grid>();
    // The footprint names its cell on row 2 first, yet the result starts with row 1: the order
    // comes from the grid, not from the footprint.
    GridObject* wide = Place(*grid, 0, 0, "0,1,1,5,0,1");  // (1, 2) and (6, 1)
    GridObject* onRowTwo = Place(*grid, 0, 16, "0,0,1");
    GridObject* onRowOne = Place(*grid, 80, 0, "0,0,1");
    Place<Game::Workman>(*grid, 80, 0, "0,0,1");
    // Shares both cells with the wide object but may be listed once, at the first of them.
    GridObject* twice = Place(*grid, 0, 0, "0,1,1,5,0,1");
    grid->RebuildCellLists();
    EXPECT_EQ(grid->GetObjectsSharingCells(*wide), (std::vector<GridObject*>{onRowOne, twice, onRowTwo}));
    EXPECT_EQ(grid->GetObjectsSharingCells(*onRowTwo), (std::vector<GridObject*>{wide, twice}));
}

TEST(GridShadow, OnlyFootprintCellsOnThePlayingFieldCount) {
    const auto grid = std::make_unique<Grid>();
    // Index 67 is 66 + 1, the second cell of the second row.
    grid->SetShadowCellsData("1" + std::string(66, '0') + "1");  // (0, 0) border, (1, 1) field
    struct Case {
        float x, y;
        const char* footprint;
        bool inShadow;
    };
    // One shadowed field cell is enough: from (16, 16) the offset (-1, -1) leads back to (1, 1),
    // whatever the other cell is. At (-16, -16) the footprint meets just the shadowed border cell,
    // which does not count. An empty footprint is never in shadow.
    const Case cases[] = {{0, 0, "0,0,1", true},      {16, 0, "0,0,1", false},
                          {-16, -16, "0,0,1", false}, {-16, -16, "1,1,1", true},
                          {0, 0, "", false},          {16, 16, "-1,-1,0,3,3,1", true}};
    for (const Case& c : cases) {
        GridObject* object = Place(*grid, c.x, c.y, c.footprint);
        EXPECT_EQ(grid->IsInShadow(*object), c.inShadow) << c.footprint << " at " << c.x;
    }
}

}  // namespace
