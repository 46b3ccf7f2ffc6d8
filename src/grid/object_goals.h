#pragma once
// The cells a worker makes for to reach an object: its approach cells, else the cells around
// its footprint, both placed at the object's position (world cells) and without those the last
// search layer blocks.
#include <vector>

#include "src/grid/grid_cell.h"

namespace Game {

class Grid;
class GridObject;

struct ObjectGoals {
    std::vector<GridCell> approach;
    std::vector<GridCell> around;
};

ObjectGoals GoalsOfObject(const Grid& grid, GridObject& object);

}  // namespace Game
