// The ground searches of the grid: the wave, its boat rule and the walk back.
#include <algorithm>

#include "src/engine/utils/random.h"
#include "src/grid/boat_end.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/grid/workman.h"

namespace Game {

namespace {

constexpr int kWaveWrap = 3072;
constexpr int kGoalMark = -64;

struct Step {
    int column;
    int row;
};
constexpr Step kDirections[8] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}};

// The walk back's orders of the orthogonal and diagonal directions: shuffled at every step and
// kept from one search to the next.
int orthogonalOrder[4] = {0, 1, 2, 3};
int diagonalOrder[4] = {4, 5, 6, 7};

bool IsSpecialValue(int value) {
    return value == -3 || value == -4;
}

}  // namespace

bool Grid::FindPath(std::vector<GridCell>& goals, std::vector<GridCell>& path, int startColumn,
                    int startRow) {
    path.clear();
    for (GridCell& goal : goals) {
        ++goal.Column;
        ++goal.Row;
    }
    PrepareBoatPasses();
    BuildPathMap();
    MarkBoatEnds();
    GridCell reached;
    return WaveSearch(goals, reached, startColumn + 1, startRow + 1) &&
           TracePath(path, reached.Column, reached.Row);
}

bool Grid::FindPathTo(std::vector<GridCell>& path, int startColumn, int startRow, int goalColumn,
                      int goalRow) {
    std::vector<GridCell> goals{{goalColumn, goalRow}};
    return FindPath(goals, path, startColumn, startRow);
}

void Grid::RemoveBlockedTargets(std::vector<GridCell>& cells) const {
    for (size_t i = 0; i < cells.size();) {
        const int column = cells[i].Column + 1, row = cells[i].Row + 1;
        if (!IsOnGrid(column, row) || pathMap_[column][row] == -1)
            Engine::Utils::RemoveUnordered(cells, static_cast<int>(i));
        else
            ++i;
    }
}

void Grid::PrepareBoatPasses() {
    boatWaterPassable_ = searchUnit_ != nullptr && Workman::IsBoatAction(searchUnit_->GetAction());
    boatKeys_.clear();
    startBoat_ = -1;
    if (searchUnit_ != nullptr && searchUnit_->HasBoatPass("0"))
        startBoat_ = BoatKeyIndex(searchUnit_->GetBoatName());
}

void Grid::MarkBoatEnds() {
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            boatMarks_[c][r] = BoatMark{};
            if (cellObject_[c][r] == nullptr) continue;
            if (const std::optional<BoatEnd> end = ReadBoatEnd(cellObject_[c][r]->GetUniqueName()))
                boatMarks_[c][r] = BoatMark{BoatKeyIndex(end->key), end->end};
        }
    }
}

int Grid::BoatKeyIndex(const std::string& key) {
    const auto found = std::find(boatKeys_.begin(), boatKeys_.end(), key);
    if (found != boatKeys_.end()) return static_cast<int>(found - boatKeys_.begin());
    boatKeys_.push_back(key);
    return static_cast<int>(boatKeys_.size()) - 1;
}

std::optional<int> Grid::BoatAfterStep(int boat, int column, int row) const {
    const BoatMark& mark = boatMarks_[column][row];
    if (mark.key < 0) return boat;
    const Workman* linked = cellObject_[column][row]->GetLinkedUnit();
    if (linked != nullptr && linked != searchUnit_) return std::nullopt;
    if (mark.end == '1' && boat != mark.key) return std::nullopt;
    return mark.end == '0' ? mark.key : boat;
}

bool Grid::IsBoatPassable(int boat, int column, int row, int& boatAfter) {
    // The cell's value first: most neighbours the wave looks at were entered already.
    int& value = pathMap_[column][row];
    if (value > 0 || value == -1) return false;
    const bool water = value == -2 && boatWaterPassable_;
    if (!water && value != 0 && !IsSpecialValue(value) && value != kGoalMark) return false;
    // Without boat ends on the map (and no boat at the start) every step keeps the boat as it is.
    if (!boatKeys_.empty()) {
        const std::optional<int> after = BoatAfterStep(boat, column, row);
        if (!after) return false;
        boatAfter = *after;
    }
    if (water) value = 0;
    return true;
}

bool Grid::WaveSearch(const std::vector<GridCell>& goals, GridCell& reached, int startColumn, int startRow) {
    if (!IsOnGrid(startColumn, startRow)) return false;
    wave_.clear();
    wave_.push_back({startColumn, startRow, pathMap_[startColumn][startRow]});
    pathMap_[startColumn][startRow] = 1;
    waveCells_[startColumn][startRow] = WaveCell{startBoat_, false};
    for (const GridCell& goal : goals) {
        if (IsOnGrid(goal.Column, goal.Row)) pathMap_[goal.Column][goal.Row] = kGoalMark;
    }
    if (pathMap_[startColumn][startRow] == kGoalMark) {
        pathMap_[startColumn][startRow] = 1;
        reached = {startColumn, startRow};
        return true;
    }
    // The start is left even when it is blocked or a dead end: a worker may stand there.
    for (size_t next = 0; next < wave_.size(); ++next) {
        const WaveEntry taken = wave_[next];
        if (next > 0 && IsSpecialValue(taken.before)) continue;
        const int value = pathMap_[taken.column][taken.row] % kWaveWrap + 1;
        const int boat = waveCells_[taken.column][taken.row].boat;
        // The neighbours on the grid, column by column from the left, each from the top.
        const int lastColumn = std::min(taken.column + 1, kColumns - 1),
                  lastRow = std::min(taken.row + 1, kRows - 1);
        for (int column = std::max(taken.column - 1, 0); column <= lastColumn; ++column) {
            for (int row = std::max(taken.row - 1, 0); row <= lastRow; ++row) {
                int boatAfter = boat;
                if ((column == taken.column && row == taken.row) ||
                    !IsBoatPassable(boat, column, row, boatAfter))
                    continue;
                const int before = pathMap_[column][row];
                wave_.push_back({column, row, before});
                pathMap_[column][row] = value;
                waveCells_[column][row] = WaveCell{boatAfter, IsSpecialValue(before)};
                if (before == kGoalMark) {
                    reached = {column, row};
                    return true;
                }
            }
        }
    }
    return false;
}

bool Grid::TracePath(std::vector<GridCell>& path, int goalColumn, int goalRow) const {
    GridCell current{goalColumn, goalRow};
    path.push_back({current.Column - 1, current.Row - 1});
    for (int n = pathMap_[goalColumn][goalRow]; n != 1; --n) {
        Engine::Utils::ShuffleDirections(orthogonalOrder);
        Engine::Utils::ShuffleDirections(diagonalOrder);
        const WaveCell& here = waveCells_[current.Column][current.Row];
        std::optional<GridCell> previous;
        for (const int* order : {orthogonalOrder, diagonalOrder}) {
            for (int i = 0; i < 4 && !previous; ++i) {
                const int column = current.Column + kDirections[order[i]].column;
                const int row = current.Row + kDirections[order[i]].row;
                if (!IsOnGrid(column, row) || pathMap_[column][row] % kWaveWrap != n - 1) continue;
                const WaveCell& there = waveCells_[column][row];
                if (!there.deadEnd && BoatAfterStep(there.boat, current.Column, current.Row) == here.boat)
                    previous = GridCell{column, row};
            }
        }
        if (!previous) {
            path.clear();
            return false;
        }
        current = *previous;
        path.push_back({current.Column - 1, current.Row - 1});
    }
    std::reverse(path.begin(), path.end());
    return true;
}

}  // namespace Game
