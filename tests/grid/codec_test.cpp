// The text forms of the level file: the grid's layers and the footprint cell lists, with the
// refusals of malformed texts, and the grid cell's element access.
#include <gtest/gtest.h>

#include <memory>

#include "src/grid/grid.h"
#include "src/grid/grid_cell.h"
#include "src/grid/grid_object.h"
#include "tests/support/headless.h"
#include "tests/support/reflection_documents.h"

namespace {

using Game::CellTuple;
using Game::Grid;

// 66 columns by 50 rows, one character for each cell.
constexpr size_t kCells = 3300;

std::string Zeros() {
    return std::string(kCells, '0');
}

TEST(GridLayers, AFreshGridReadsEveryLayerAsZeros) {
    const auto grid = std::make_unique<Grid>();
    EXPECT_EQ(grid->GetCellsData(), Zeros());
    EXPECT_EQ(grid->GetShadowCellsData(), Zeros());
    EXPECT_EQ(grid->GetAirCellsData(), Zeros());
}

// The cases take both ends of the first row, the start of the second and the last cell: 3299 = 49
// * 66 + 65.
TEST(GridLayers, CharacterIAddressesColumnIMod66OfRowIDiv66) {
    struct Case {
        size_t at;
        int column, row;
    };
    for (const Case c : {Case{0, 0, 0}, Case{65, 65, 0}, Case{66, 0, 1}, Case{3299, 65, 49}}) {
        // A new grid for each case, since a shorter text would leave the mark of the previous case
        // in place.
        const auto grid = std::make_unique<Grid>();
        std::string text(c.at + 1, '0');
        text[c.at] = '1';
        grid->SetCellsData(text);
        EXPECT_EQ(grid->GetCells().At(c.column, c.row), 1) << c.at;
        std::string expected = Zeros();
        expected[c.at] = '1';
        EXPECT_EQ(grid->GetCellsData(), expected) << c.at;
    }
}

TEST(GridLayers, AShorterTextLeavesTheOtherCellsAndCharactersAboveNineReadBack) {
    const auto grid = std::make_unique<Grid>();
    grid->SetShadowCellsData(std::string(kCells, '1'));
    // The colon follows '9' in ASCII, so it stands for '0' + 10 and the cell holds 10. The other
    // 3299 cells keep the 1 written before.
    grid->SetShadowCellsData(":");
    EXPECT_EQ(grid->GetShadowCells().At(0, 0), 10);
    EXPECT_EQ(grid->GetShadowCellsData(), ":" + std::string(kCells - 1, '1'));
    grid->SetShadowCellsData("");
    EXPECT_EQ(grid->GetShadowCellsData()[0], ':');
}

// Bad input is reported but not refused: the surplus is dropped, a character below '0' gives a 0
// cell, and the rest is stored. So "1/1" reads back as "101". The "\x80" literal is split from "3"
// because a hex escape would otherwise take the digit in. Where char is signed, that byte is
// negative and so lies below '0'.
TEST(GridLayers, TooLongTextsAndCharactersBelowZeroAreLoggedAndStayInBounds) {
    struct Case {
        std::string text;
        const char* logged;
        std::string readBack;
    };
    std::string tooLong(kCells + 1, '2');
    const Case cases[] = {
        {tooLong, "AirCellsData: 3301 characters, the 1 beyond", std::string(kCells, '2')},
        {"1/1", "AirCellsData: 1 characters below '0' leave their cells 0",
         "101" + std::string(kCells - 3, '0')},
        {"\x80"
         "3",
         "AirCellsData: 1 characters below '0'", "03" + std::string(kCells - 2, '0')},
    };
    for (const Case& c : cases) {
        const auto grid = std::make_unique<Grid>();
        testing::internal::CaptureStderr();
        grid->SetAirCellsData(c.text);
        const std::string log = testing::internal::GetCapturedStderr();
        // Only a part of the log is compared, so text around the message may change freely.
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_EQ(grid->GetAirCellsData(), c.readBack);
    }
}

// A negative cell has no character in the text form, so writing the layer must stop the program.
// Each case pairs a text getter with the accessor of the same layer, and the pattern names that
// layer's own array, which shows that the right check fired. Brackets are escaped because the
// pattern is a regular expression.
TEST(GridLayersDeathTest, ANegativeCellIsFatalWhenTheLayerIsWritten) {
    struct Case {
        std::string (Grid::*get)() const;
        Game::GridLayer& (Grid::*layer)();
        const char* expression;
    };
    const Case cases[] = {
        {&Grid::GetCellsData, &Grid::GetCells, "cells_\\[c\\]\\[r\\] >= 0"},
        {&Grid::GetShadowCellsData, &Grid::GetShadowCells, "shadowCells_\\[c\\]\\[r\\] >= 0"},
        {&Grid::GetAirCellsData, &Grid::GetAirCells, "airCells_\\[c\\]\\[r\\] >= 0"}};
    for (const Case& c : cases) {
        const auto grid = std::make_unique<Grid>();
        ((*grid).*c.layer)().At(3, 2) = -1;
        EXPECT_DEATH(((*grid).*c.get)(), c.expression);
    }
}

TEST(CellLists, SixNumbersAreTwoCellsAndReadBackUnchanged) {
    Game::GridObject object;
    object.SetGrid("0,1,1,1,1,0");
    EXPECT_EQ(object.Grid, (Game::CellTuples{{0, 1, 1}, {1, 1, 0}}));
    EXPECT_EQ(object.GetGrid(), "0,1,1,1,1,0");
    // An empty text is a valid empty list, unlike the malformed ones below.
    object.SetGrid("");
    EXPECT_TRUE(object.Grid.empty());
    EXPECT_EQ(object.GetGrid(), "");
    // Parsing is lenient about a leading space, a plus sign and characters after the digits. The
    // list is written back in plain form, so this text does not return unchanged.
    object.SetApproachCells(" 7x,-2,+1");
    EXPECT_EQ(object.ApproachCells, (Game::CellTuples{{7, -2, 1}}));
    EXPECT_EQ(object.GetApproachCells(), "7,-2,1");
}

// Pieces are counted from 1, and a trailing comma adds an empty one. "0,0,1," therefore has four
// pieces and fails on the count, while "1,,2" has three and fails on its second piece.
TEST(CellLists, MalformedTextsAreRefusedWithALogLineNamingTheKey) {
    struct Case {
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"1,2", "2 numbers do not make whole cells"},
        {"0,0,1,", "4 numbers do not make whole cells"},
        {"1,,2", "piece 2 (\"\") is no int"},
        {"a,b,c", "piece 1 (\"a\") is no int"},
        {"99999999999,0,1", "piece 1 (\"99999999999\") is no int"},
        {"0,0,1,+-3,0,0", "piece 4 (\"+-3\") is no int"},
    };
    for (const Case& c : cases) {
        Game::GridObject object;
        // The list starts filled, so finding it empty afterwards proves that a refused text also
        // clears the old cells.
        object.SetGrid("5,5,5");
        testing::internal::CaptureStderr();
        object.SetGrid(c.text);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(object.Grid.empty()) << c.text;
        EXPECT_NE(log.find(std::string("Grid \"") + c.text + "\""), std::string::npos) << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
}

TEST(CellLists, ALevelDocumentWithAMalformedListReadsOn) {
    Game::GridObject object;
    testing::internal::CaptureStderr();
    // The malformed Grid comes first, so the two later keys show that reading goes on past it.
    // Score is given as a string and still arrives as an int.
    test::Read(&object, "GridObject", R"({"Grid": "0,0,1,", "ApproachCells": "1,0,1", "Score": "4"})");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Grid \"0,0,1,\""), std::string::npos) << log;
    EXPECT_TRUE(object.Grid.empty());
    EXPECT_EQ(object.GetApproachCells(), "1,0,1");
    EXPECT_EQ(object.Score, 4);
}

TEST(GridCells, ElementsByIndexAndUnorderedRemoval) {
    Game::GridCell cell{3, 4};
    EXPECT_EQ(cell[0], 3);
    EXPECT_EQ(cell[1], 4);
    // The index operator returns a reference, so a write through it reaches the named field.
    cell[1] = 9;
    EXPECT_EQ(cell.Row, 9);
    std::vector<Game::GridCell> cells = {{1, 1}, {2, 2}, {3, 3}};
    // The last element moves into the gap, so {1, 2, 3} without index 0 becomes {3, 2}. Callers
    // can't rely on the order afterwards.
    Engine::Utils::RemoveUnordered(cells, 0);
    EXPECT_EQ(cells, (std::vector<Game::GridCell>{{3, 3}, {2, 2}}));
}

TEST(GridCellsDeathTest, IndicesOutsideAreFatal) {
    Game::GridCell cell;
    EXPECT_DEATH(cell[2], "index >= 0 && index < count");
    EXPECT_DEATH(cell[-1], "index >= 0 && index < count");
    std::vector<Game::GridCell> cells = {{1, 1}};
    // An index equal to the size is the first one out of range.
    EXPECT_DEATH(Engine::Utils::RemoveUnordered(cells, 1), "index >= 0 && index < from.size\\(\\)");
}

}  // namespace
