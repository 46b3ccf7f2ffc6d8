/*
 * Turns an object's position and footprint into world cells a worker can walk to, then searches
 * for a ground path to them. The goals are worked out anew for each call, even with kept waves,
 * because a kept wave holds good only for the goals it was made with.
 */
#include "src/grid/object_goals.h"

#include "src/grid/grid.h"
#include "src/grid/grid_object.h"

namespace Game {

namespace {

// The object's position in cells, a position between cells rounding to the nearer half.
int CellOffset(float position) {
    // Cells are 16 pixels wide. A multiple of 16 is left alone; otherwise 8 is added before the
    // division, so 23 gives 31 / 16 = 1 and 24 gives 32 / 16 = 2.
    int pixels = static_cast<int>(position);
    if (pixels % 16 != 0) pixels += 8;
    return pixels / 16;
}

}  // namespace

ObjectGoals GoalsOfObject(const Grid& grid, GridObject& object) {
    const int column = CellOffset(object.GetPosition().x);
    const int row = CellOffset(object.GetPosition().y);
    ObjectGoals goals;
    for (const CellTuple& cell : object.ApproachCells)
        goals.approach.push_back({cell.Column + column, cell.Row + row});
    goals.around = object.GetSurroundingCells();
    for (GridCell& cell : goals.around) cell = {cell.Column + column, cell.Row + row};
    // Blocked cells are dropped only after the shift, since the grid looks them up by world cell.
    grid.RemoveBlockedTargets(goals.approach);
    grid.RemoveBlockedTargets(goals.around);
    return goals;
}

bool FindPathToObject(Grid& grid, GridCell start, GridObject& object, std::vector<GridCell>& path,
                      KeptWaves::ToObject* kept) {
    ObjectGoals goals = GoalsOfObject(grid, object);
    path.clear();
    // Both searches share the start and the path; a null wave means a plain search with nothing
    // kept.
    const auto search = [&](std::vector<GridCell>& cells, KeptWave* wave) {
        return wave != nullptr ? grid.FindPathKept(cells, path, start.Column, start.Row, *wave)
                               : grid.FindPath(cells, path, start.Column, start.Row);
    };
    // The cells around the object are tried only when no approach cell is reached. Each set has
    // its own wave, as a wave holds one list of goals and sharing it would make the two searches
    // overwrite each other.
    if (search(goals.approach, kept != nullptr ? &kept->approach : nullptr)) return true;
    return search(goals.around, kept != nullptr ? &kept->around : nullptr);
}

}  // namespace Game
