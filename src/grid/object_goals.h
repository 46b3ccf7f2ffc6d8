#pragma once
// The cells a worker makes for to reach an object: its approach cells, else the cells around
// its footprint, both placed at the object's position (world cells) and without those the last
// search layer blocks; and the ground path there.
#include <vector>

#include "src/grid/grid_cell.h"
#include "src/grid/kept_wave.h"

namespace Game {

class Grid;
class GridObject;

struct ObjectGoals {
    std::vector<GridCell> approach;
    std::vector<GridCell> around;
};

ObjectGoals GoalsOfObject(const Grid& grid, GridObject& object);

// A path from the start (world cells) to the object's approach cells, else to the cells around
// it; with `kept`, over the object's kept waves (kept_wave.h).
bool FindPathToObject(Grid& grid, GridCell start, GridObject& object, std::vector<GridCell>& path,
                      KeptWaves::ToObject* kept = nullptr);

}  // namespace Game
