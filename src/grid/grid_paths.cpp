// The ground searches of the grid: the wave, its boat rule and the walk back.
#include <algorithm>
#include <array>
#include <cstdint>

#include "src/engine/utils/random.h"
#include "src/grid/boat_end.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/grid/workman.h"

namespace Game {

namespace {

constexpr int kWaveWrap = 3072;
constexpr int kGoalMark = -64;
constexpr int kRowStride = Grid::kColumns + 2;

// The wave's neighbours, column by column from the left, each from the top.
constexpr int kWaveNeighbours[8] = {-1 - kRowStride, -1, -1 + kRowStride, -kRowStride, kRowStride,
                                    1 - kRowStride,  1,  1 + kRowStride};
// The walk back's directions as steps between cells: the four orthogonal ones, then the four
// diagonal ones, each in the order that the shuffled orders number them.
constexpr int kOrthogonalSteps[4] = {1, kRowStride, -1, -kRowStride};
constexpr int kDiagonalSteps[4] = {-1 - kRowStride, 1 + kRowStride, -1 + kRowStride, 1 - kRowStride};

// An order of four directions packed two bits a place, the first place lowest; and for every
// order its shuffles by each pick, and the step of the first of its directions in a mask of
// them (0 for none), orthogonal and diagonal, so that the walk back steps without a branch per
// direction.
using Order = uint8_t;
constexpr Order kFirstOrder = 0b11'10'01'00;
struct OrderTables {
    std::array<std::array<Order, 6>, 256> shuffled{};
    std::array<std::array<int8_t, 16>, 256> firstOrthogonal{};
    std::array<std::array<int8_t, 16>, 256> firstDiagonal{};
};
constexpr OrderTables MakeOrderTables() {
    OrderTables tables;
    for (int order = 0; order < 256; ++order) {
        int places[4];
        for (int pick = 0; pick < 6; ++pick) {
            for (int i = 0; i < 4; ++i) places[i] = order >> (2 * i) & 3;
            Engine::Utils::ShuffleByPick(places, pick);
            tables.shuffled[order][pick] =
                static_cast<Order>(places[0] | places[1] << 2 | places[2] << 4 | places[3] << 6);
        }
        for (int mask = 0; mask < 16; ++mask) {
            for (int i = 3; i >= 0; --i) {
                const int direction = order >> (2 * i) & 3;
                if (!(mask >> direction & 1)) continue;
                tables.firstOrthogonal[order][mask] = static_cast<int8_t>(kOrthogonalSteps[direction]);
                tables.firstDiagonal[order][mask] = static_cast<int8_t>(kDiagonalSteps[direction]);
            }
        }
    }
    return tables;
}
constexpr OrderTables kOrders = MakeOrderTables();

// The walk back's orders of the orthogonal and diagonal directions: shuffled at every step and
// kept from one search to the next.
Order orthogonalOrder = kFirstOrder;
Order diagonalOrder = kFirstOrder;

// The cell a place of the wave's queue holds: a dead end is queued as its complement.
int EnteredCell(int queued) {
    return queued < 0 ? ~queued : queued;
}

bool IsSpecialValue(int value) {
    return static_cast<unsigned>(value + 4) < 2u;  // -4 or -3
}

// Which cells the wave enters: free, special and goal cells (0, -3, -4, kGoalMark), and boat
// water (-2) in a boat action; never one entered already (above 0) nor a blocked one (-1). As
// one test a neighbour: bit k of the mask admits the value -k, bit 0 both 0 and kGoalMark.
static_assert(kGoalMark == -64);
constexpr uint64_t AdmittedValues(bool boatWater) {
    return uint64_t{1} << 0 | uint64_t{1} << 3 | uint64_t{1} << 4 | uint64_t{boatWater} << 2;
}
bool Admitted(int value, uint64_t admitted) {
    const unsigned k = 0u - static_cast<unsigned>(value);
    return (k <= 64u) & static_cast<bool>(admitted >> (k & 63u) & 1u);
}

}  // namespace

bool Grid::FindPath(std::vector<GridCell>& goals, std::vector<GridCell>& path, int startColumn,
                    int startRow) {
    return Search(goals, path, startColumn, startRow, nullptr);
}

bool Grid::FindPathKept(std::vector<GridCell>& goals, std::vector<GridCell>& path, int startColumn,
                        int startRow, KeptWave& kept) {
    return Search(goals, path, startColumn, startRow, searchUnit_ == nullptr ? &kept : nullptr);
}

bool Grid::Search(std::vector<GridCell>& goals, std::vector<GridCell>& path, int startColumn, int startRow,
                  KeptWave* kept) {
    path.clear();
    for (GridCell& goal : goals) {
        ++goal.Column;
        ++goal.Row;
    }
    // Without a goal on the grid the wave could only flood the map to find nothing.
    if (std::none_of(goals.begin(), goals.end(),
                     [](const GridCell& goal) { return IsOnGrid(goal.Column, goal.Row); }))
        return false;
    BuildPathMap();
    PrepareBoatPasses();
    if (!IsOnGrid(startColumn + 1, startRow + 1)) return false;
    const int start = Padded(startColumn + 1, startRow + 1);
    int reached;
    if (kept != nullptr && AsksAgain(*kept, start, goals)) {
        searchTrace_ = SearchTrace::kUnlisted;
        reached = RestoreWave(*kept);
    } else {
        searchTrace_ = SearchTrace::kListed;
        reached = hasBoatEnds_ ? WaveSearch<true>(goals, start) : WaveSearch<false>(goals, start);
        if (kept != nullptr) KeepWave(*kept, start, goals, reached);
    }
    return reached >= 0 && TracePath(path, start, reached);
}

bool Grid::AsksAgain(const KeptWave& kept, int start, const std::vector<GridCell>& goals) const {
    return kept.generation == mapGeneration_ && kept.start == start && kept.goals == goals &&
           kept.boatLinks == GetBoatEndLinks();
}

void Grid::KeepWave(KeptWave& kept, int start, const std::vector<GridCell>& goals, int reached) const {
    kept.generation = mapGeneration_;
    kept.boatLinks = GetBoatEndLinks();
    kept.start = start;
    kept.goals = goals;
    kept.reached = reached;
    kept.cells.resize(waveLength_);
    kept.values.resize(waveLength_);
    kept.boats.resize(waveBoatsWritten_ ? waveLength_ : 0);
    for (size_t i = 0; i < waveLength_; ++i) {
        const int cell = EnteredCell(wave_[i]);
        kept.cells[i] = cell;
        kept.values[i] = pathMap_[cell];
        if (waveBoatsWritten_) kept.boats[i] = waveBoats_[cell];
    }
}

int Grid::RestoreWave(const KeptWave& kept) {
    // As the wave left it: the goals marked, then the cells entered (the reached goal among
    // them). The blocked cells it did not write read blocked again.
    MarkGoals(kept.goals);
    waveBoatsWritten_ = !kept.boats.empty();
    for (size_t i = 0; i < kept.cells.size(); ++i) {
        pathMap_[kept.cells[i]] = kept.values[i];
        if (waveBoatsWritten_) waveBoats_[kept.cells[i]] = kept.boats[i];
    }
    return kept.reached;
}

void Grid::ResetWalkBackOrders() {
    orthogonalOrder = kFirstOrder;
    diagonalOrder = kFirstOrder;
}

Grid::Reach Grid::ReachFrom(int startColumn, int startRow) {
    Reach reach;
    reach.lengths_.assign(kPaddedCells, 0);
    if (!IsOnGrid(startColumn + 1, startRow + 1)) return reach;
    BuildPathMap();
    PrepareBoatPasses();
    const int start = Padded(startColumn + 1, startRow + 1);
    searchTrace_ = SearchTrace::kListed;
    const std::vector<GridCell> noGoals;
    if (hasBoatEnds_)
        WaveSearch<true>(noGoals, start);
    else
        WaveSearch<false>(noGoals, start);
    // A goal on a cell the wave entered is reached as the wave reached the cell. Until a search
    // reaches its first goal it runs as this wave, so a goal anywhere else (blocked, water) is
    // reached from the first cell left that steps onto it, the boat ends allowing.
    for (size_t i = 0; i < waveLength_; ++i) {
        const int cell = EnteredCell(wave_[i]);
        reach.lengths_[cell] = pathMap_[cell];
    }
    for (size_t i = 0; i < waveLength_; ++i) {
        const int taken = wave_[i];
        if (taken < 0) continue;
        const int value = pathMap_[taken] == kWaveWrap ? 1 : pathMap_[taken] + 1;
        for (const int offset : kWaveNeighbours) {
            const int cell = taken + offset;
            if (reach.lengths_[cell] != 0) continue;
            if (hasBoatEnds_ && BoatAfterStep(WaveBoat(taken), cell) == kBoatRefused) continue;
            reach.lengths_[cell] = value;
        }
    }
    return reach;
}

size_t Grid::Reach::PathLength(const std::vector<GridCell>& goals) const {
    int shortest = 0;
    for (const GridCell& goal : goals) {
        if (lengths_.empty() || !IsOnGrid(goal.Column + 1, goal.Row + 1)) continue;
        const int length = lengths_[Padded(goal.Column + 1, goal.Row + 1)];
        if (length > 0 && (shortest == 0 || length < shortest)) shortest = length;
    }
    return static_cast<size_t>(shortest);
}

void Grid::DrawWalkBack(size_t pathCells) {
    for (size_t step = 1; step < pathCells; ++step) {
        orthogonalOrder = kOrders.shuffled[orthogonalOrder][Engine::Utils::NextShufflePick()];
        diagonalOrder = kOrders.shuffled[diagonalOrder][Engine::Utils::NextShufflePick()];
    }
}

bool Grid::FindPathTo(std::vector<GridCell>& path, int startColumn, int startRow, int goalColumn,
                      int goalRow) {
    std::vector<GridCell> goals{{goalColumn, goalRow}};
    return FindPath(goals, path, startColumn, startRow);
}

void Grid::RemoveBlockedTargets(std::vector<GridCell>& cells) const {
    for (size_t i = 0; i < cells.size();) {
        const int column = cells[i].Column + 1, row = cells[i].Row + 1;
        if (!IsOnGrid(column, row) || pathMap_[Padded(column, row)] == -1)
            Engine::Utils::RemoveUnordered(cells, static_cast<int>(i));
        else
            ++i;
    }
}

std::vector<const Workman*> Grid::GetBoatEndLinks() const {
    std::vector<const Workman*> links;
    links.reserve(boatEndCells_.size());
    for (const int cell : boatEndCells_) links.push_back(cellObject_[cell]->GetLinkedUnit());
    return links;
}

void Grid::MarkBoatEnds() {
    boatKeys_.clear();
    boatEndCells_.clear();
    // An object's cells mostly follow each other: its name is read once for a run of them.
    const GridObject* named = nullptr;
    BoatMark mark;
    for (int cell = 0; cell < kPaddedCells; ++cell) {
        const GridObject* object = cellObject_[cell];
        if (object != named) {
            named = object;
            mark = BoatMark{};
            if (object != nullptr) {
                if (const std::optional<BoatEnd> end = ReadBoatEnd(object->UniqueName))
                    mark = BoatMark{BoatKeyIndex(end->key), end->end};
            }
        }
        boatMarks_[cell] = mark;
        if (mark.key >= 0) boatEndCells_.push_back(cell);
    }
    hasBoatEnds_ = !boatEndCells_.empty();
}

void Grid::NoteDeadEnds() {
    hasDeadEnds_ = std::any_of(searchLayer_.begin(), searchLayer_.end(), IsSpecialValue);
}

int Grid::BoatKeyIndex(const std::string& key) {
    const auto found = std::find(boatKeys_.begin(), boatKeys_.end(), key);
    if (found != boatKeys_.end()) return static_cast<int>(found - boatKeys_.begin());
    boatKeys_.push_back(key);
    return static_cast<int>(boatKeys_.size()) - 1;
}

void Grid::PrepareBoatPasses() {
    boatWaterPassable_ = searchUnit_ != nullptr && Workman::IsBoatAction(searchUnit_->GetAction());
    startBoat_ = kNoBoat;
    if (searchUnit_ == nullptr || !searchUnit_->HasBoatPass("0")) return;
    // A boat whose ends are not on the map still differs from having none.
    const auto found = std::find(boatKeys_.begin(), boatKeys_.end(), searchUnit_->GetBoatName());
    startBoat_ = static_cast<int>(found - boatKeys_.begin());
}

int Grid::BoatAfterStep(int boat, int cell) const {
    const BoatMark& mark = boatMarks_[cell];
    if (mark.key < 0) return boat;
    const Workman* linked = cellObject_[cell]->GetLinkedUnit();
    if (linked != nullptr && linked != searchUnit_) return kBoatRefused;
    if (mark.end == '1' && boat != mark.key) return kBoatRefused;
    return mark.end == '0' ? mark.key : boat;
}

void Grid::MarkGoals(const std::vector<GridCell>& goals) {
    for (const GridCell& goal : goals) {
        if (!IsOnGrid(goal.Column, goal.Row)) continue;
        pathMap_[Padded(goal.Column, goal.Row)] = kGoalMark;
        markedGoals_.push_back(Padded(goal.Column, goal.Row));
    }
}

void Grid::ClearSearchTrace() {
    // Cell by cell after a short wave, the layer whole after a long one or an unlisted one.
    if (searchTrace_ != SearchTrace::kListed || waveLength_ + markedGoals_.size() > kPaddedCells / 8) {
        pathMap_ = searchLayer_;
        return;
    }
    for (size_t i = 0; i < waveLength_; ++i) {
        const int cell = EnteredCell(wave_[i]);
        pathMap_[cell] = searchLayer_[cell];
    }
    for (const int cell : markedGoals_) pathMap_[cell] = searchLayer_[cell];
}

template <bool kBoatEnds>
int Grid::WaveSearch(const std::vector<GridCell>& goals, int start) {
    const uint64_t admitted = AdmittedValues(boatWaterPassable_);
    // Every cell is entered once at most: the queue never runs over.
    WaveFront front{0, 0};
    wave_[front.length++] = start;
    waveLength_ = front.length;
    pathMap_[start] = 1;
    waveBoatsWritten_ = false;
    MarkGoals(goals);
    if (pathMap_[start] == kGoalMark) {
        pathMap_[start] = 1;
        return start;
    }
    int reached;
    if constexpr (!kBoatEnds) {
        reached = SpreadWave<false>(front, admitted);
    } else {
        // Most waves never come to a boat end, and until one does every branch keeps the start's
        // boat: the wave spreads without boats until it enters a boat end it may enter (read as a
        // goal meanwhile), and from before that cell on by the boats' rule.
        stoppingBoatEnds_.clear();
        for (const int cell : boatEndCells_) {
            if (!Admitted(pathMap_[cell], admitted)) continue;
            stoppingBoatEnds_.push_back({cell, pathMap_[cell]});
            pathMap_[cell] = kGoalMark;
        }
        reached = SpreadWave<false>(front, admitted);
        for (const auto& [cell, value] : stoppingBoatEnds_) pathMap_[cell] = value;
        if (reached >= 0 && boatMarks_[reached].key >= 0) {
            --front.length;  // not entered after all: the rule tells
            for (size_t i = 0; i < front.length; ++i) waveBoats_[EnteredCell(wave_[i])] = startBoat_;
            waveBoatsWritten_ = true;
            reached = SpreadWave<true>(front, admitted);
        }
    }
    waveLength_ = front.length;
    return reached;
}

// Inlined into each wave: as a call of its own its loop ran some 3% slower.
template <bool kBoatEnds>
[[gnu::always_inline]] inline int Grid::SpreadWave(WaveFront& front, uint64_t admitted) {
    int* const map = pathMap_.data();
    int* const queue = wave_.data();
    // In locals: the stores to the map could otherwise be taken for stores to the front.
    size_t next = front.next, length = front.length;
    // The start is left even when it is blocked or a dead end: a worker may stand there. The
    // other dead ends are queued as their complement, so they are never left.
    for (; next < length; ++next) {
        const int taken = queue[next];
        if (taken < 0) continue;
        // A queued cell's value lies in 1..kWaveWrap: the next step's wraps after kWaveWrap.
        const int value = map[taken] == kWaveWrap ? 1 : map[taken] + 1;
        const int boat = kBoatEnds ? waveBoats_[taken] : kNoBoat;
#pragma GCC unroll 8
        for (const int offset : kWaveNeighbours) {
            const int cell = taken + offset;
            const int before = map[cell];
            if (!Admitted(before, admitted)) continue;
            int boatAfter = boat;
            if constexpr (kBoatEnds) {
                boatAfter = BoatAfterStep(boat, cell);
                if (boatAfter == kBoatRefused) continue;
            }
            queue[length++] = IsSpecialValue(before) ? ~cell : cell;
            map[cell] = value;
            if constexpr (kBoatEnds) waveBoats_[cell] = boatAfter;
            if (before == kGoalMark) {
                front = {next, length};
                return cell;
            }
        }
    }
    front = {next, length};
    return -1;
}

template <bool kBoatEnds, bool kDeadEnds>
unsigned Grid::StepsBack(int current, int value, int start, const int (&steps)[4]) const {
    // Without a branch per step, whose outcome no predictor could tell.
    unsigned mask = 0;
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) {
        const int cell = current + steps[i];
        // Every value the wave wrote lies in 1..kWaveWrap, the others below 1; so the remainder
        // of the one step value (1..kWaveWrap - 1) is the value itself. The cells the wave
        // entered but did not leave, the dead ends but the start, are no step back.
        unsigned back = static_cast<unsigned>(pathMap_[cell] == value);
        if constexpr (kDeadEnds)
            back &= static_cast<unsigned>(cell == start) | !IsSpecialValue(searchLayer_[cell]);
        if constexpr (kBoatEnds)
            back = back && BoatAfterStep(waveBoats_[cell], current) == waveBoats_[current];
        mask |= back << i;
    }
    return mask;
}

template <bool kBoatEnds, bool kDeadEnds>
bool Grid::TracePath(std::vector<GridCell>& path, int start, int goal) {
    // The wave's value of a cell is its place on the path from the start: the path is written
    // from its end, the goal, back to the start.
    const int length = pathMap_[goal];
    path.resize(static_cast<size_t>(length));
    GridCell* written = path.data() + length;
    const auto write = [&written](int cell) {
        const auto at = static_cast<unsigned>(cell);  // cheaper to divide than a signed one
        *--written = {static_cast<int>(at % kRowStride) - 2, static_cast<int>(at / kRowStride) - 2};
    };
    int current = goal;
    write(current);
    // The draws and the orders in locals while the walk lasts: the path's stores could be taken
    // for stores to the shared ones, which would then go through memory at every step.
    bool walked = true;
    {
        Engine::Utils::ShufflePicks picks;
        Order orthogonal = orthogonalOrder, diagonal = diagonalOrder;
        for (int n = length; n != 1; --n) {
            orthogonal = kOrders.shuffled[orthogonal][picks.Next()];
            diagonal = kOrders.shuffled[diagonal][picks.Next()];
            // The first step back in the orthogonal order, else in the diagonal one.
            int step = kOrders.firstOrthogonal[orthogonal][StepsBack<kBoatEnds, kDeadEnds>(
                current, n - 1, start, kOrthogonalSteps)];
            if (step == 0) {
                step = kOrders.firstDiagonal[diagonal][StepsBack<kBoatEnds, kDeadEnds>(current, n - 1, start,
                                                                                       kDiagonalSteps)];
                if (step == 0) {
                    walked = false;
                    break;
                }
            }
            current += step;
            write(current);
        }
        orthogonalOrder = orthogonal;
        diagonalOrder = diagonal;
    }
    if (!walked) path.clear();
    return walked;
}

bool Grid::TracePath(std::vector<GridCell>& path, int start, int goal) {
    // A wave that entered no boat end kept the start's boat on every branch: no step back
    // changes a boat.
    if (waveBoatsWritten_)
        return hasDeadEnds_ ? TracePath<true, true>(path, start, goal)
                            : TracePath<true, false>(path, start, goal);
    return hasDeadEnds_ ? TracePath<false, true>(path, start, goal)
                        : TracePath<false, false>(path, start, goal);
}

}  // namespace Game
