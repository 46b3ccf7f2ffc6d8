#pragma once
// Grids for the path searches written as text (tests/fixtures/grids/*.txt): line r is grid row
// r from column 0, one character a cell; cells the text leaves out are blocked.
//
//   '0'..'5'  that ground code          S  the start (free ground)   T  the start on code 4
//   G         a goal (free ground)      A, a  ends "0" and "1" of boat_1 on free ground
//                                       B, b  ends "0" and "1" of boat_2
//
// The air layer is 1 wherever the ground code is not 0. Start and goals are in world cells.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "src/grid/grid.h"
#include "src/grid/grid_object.h"

namespace test {

struct AsciiGrid {
    std::unique_ptr<Game::Grid> grid = std::make_unique<Game::Grid>();
    Game::GridCell start;
    std::vector<Game::GridCell> goals;
    // The boat ends by UniqueName order of appearance.
    std::vector<Game::GridObject*> boatEnds;
};

inline char GroundCode(char cell) {
    if (cell >= '0' && cell <= '5') return cell;
    return cell == 'T' ? '4' : '1';
}

inline void PlaceBoatEnd(AsciiGrid& built, char cell, int column, int row) {
    auto* end = new Game::GridObject();
    end->SetUniqueName(std::string("boat_") + (cell == 'A' || cell == 'a' ? '1' : '2') +
                       (cell == 'A' || cell == 'B' ? '0' : '1'));
    end->SetPosition({static_cast<float>((column - 1) * 16), static_cast<float>((row - 1) * 16)});
    end->SetGrid("0,0,1");
    built.grid->AddChild(end);
    built.boatEnds.push_back(end);
}

inline AsciiGrid ParseAsciiGrid(const std::string& text) {
    AsciiGrid built;
    std::string ground(Game::GridLayer::kCells, '0');
    std::istringstream lines(text);
    std::string line;
    for (int row = 0; row < Game::Grid::kRows && std::getline(lines, line); ++row) {
        for (int column = 0; column < Game::Grid::kColumns && column < static_cast<int>(line.size());
             ++column) {
            const char cell = line[static_cast<size_t>(column)];
            ground[static_cast<size_t>(column + row * Game::Grid::kColumns)] = GroundCode(cell);
            if (cell == 'S' || cell == 'T') built.start = {column - 1, row - 1};
            if (cell == 'G') built.goals.push_back({column - 1, row - 1});
            if (std::string("AaBb").find(cell) != std::string::npos) PlaceBoatEnd(built, cell, column, row);
        }
    }
    built.grid->SetCellsData(ground);
    std::string air = ground;
    for (char& cell : air) cell = cell == '0' ? '0' : '1';
    built.grid->SetAirCellsData(air);
    return built;
}

inline AsciiGrid LoadAsciiGrid(const std::string& name) {
    std::ifstream file(std::string(WAYFORGE_FIXTURES_DIR) + "/grids/" + name + ".txt");
    std::stringstream text;
    text << file.rdbuf();
    if (text.str().empty()) throw std::runtime_error("no grid fixture " + name);
    return ParseAsciiGrid(text.str());
}

}  // namespace test
