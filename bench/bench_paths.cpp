// The grid's ground search (FindPath: the search layer brought up to date, wave and walk back)
// beside a tight breadth-first search over the same cells (a padded byte layer, neighbours by
// offset, a parent per cell): on an open 66 x 50 grid, on a maze, on a grid of 300 objects, and
// on every sample level from the camp's entrance to each obstacle and building, as every change
// of the stock searches (for the build places and the building icons). Then those searches of a level with
// their waves kept (the map unchanged) beside the same searches made anew, and the A* air route across the
// open grid.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/anchor_report.h"
#include "bench/open_level.h"
#include "mflect/type_info.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/grid/objects/building.h"
#include "src/grid/objects/camp.h"
#include "src/grid/objects/obstacle.h"

namespace {

constexpr int kColumns = Game::Grid::kColumns;
constexpr int kRows = Game::Grid::kRows;

// Free playing field; the maze adds a wall on every fourth column, open at the bottom and the
// top in turn, so the route winds through the whole field.
std::string Terrain(bool maze) {
    std::string cells(3300, '0');
    for (int r = 1; r < kRows - 1; ++r) {
        for (int c = 1; c < kColumns - 1; ++c) {
            const bool wall = maze && c % 4 == 0 && (c / 4 % 2 == 0 ? r != kRows - 2 : r != 1);
            cells[static_cast<size_t>(c + r * kColumns)] = wall ? '0' : '1';
        }
    }
    return cells;
}

// The anchor's layer: the grid's cells with a blocked ring around them, row by row.
constexpr int kStride = kColumns + 2;
constexpr int kPadded = kStride * (kRows + 2);
constexpr int Padded(int column, int row) {
    return column + 1 + (row + 1) * kStride;
}
enum : uint8_t { kBlocked, kFree, kDeadEnd };

struct TightLayer {
    std::array<uint8_t, kPadded> cells{};

    // What the wave may enter in the grid's built search layer: free cells, and the special
    // cells, which it enters but never leaves.
    explicit TightLayer(const Game::Grid& grid) {
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                const int value = grid.GetPathValue(c, r);
                cells[Padded(c, r)] = value == 0 ? kFree : value == -3 || value == -4 ? kDeadEnd : kBlocked;
            }
        }
    }
};

// The plain search the wave is measured against: the nearest goal over eight neighbours in
// the same order, one byte of state per cell (a cell entered reads blocked from then on), the
// path walked back along the parents. Grid indices, as the wave's.
size_t TightBreadthFirst(const TightLayer& layer, int start, const std::vector<int>& goals,
                         std::vector<int>& path) {
    static constexpr int kNeighbours[8] = {-1 - kStride, -1, -1 + kStride, -kStride, kStride,
                                           1 - kStride,  1,  1 + kStride};
    constexpr uint8_t kGoal = 3;
    std::array<uint8_t, kPadded> state = layer.cells;
    for (const int cell : goals) state[static_cast<size_t>(cell)] = kGoal;
    std::array<int16_t, kPadded> parent;
    std::array<int16_t, kPadded> queue;
    size_t head = 0, tail = 0;
    int reached = state[static_cast<size_t>(start)] == kGoal ? start : -1;
    state[static_cast<size_t>(start)] = kBlocked;
    queue[tail++] = static_cast<int16_t>(start);
    while (reached < 0 && head < tail) {
        const int at = queue[head++];
        if (at != start && layer.cells[static_cast<size_t>(at)] == kDeadEnd) continue;
        for (const int offset : kNeighbours) {
            const int next = at + offset;
            const uint8_t found = state[static_cast<size_t>(next)];
            if (found == kBlocked) continue;
            state[static_cast<size_t>(next)] = kBlocked;
            parent[static_cast<size_t>(next)] = static_cast<int16_t>(at);
            if (found == kGoal) {
                reached = next;
                break;
            }
            queue[tail++] = static_cast<int16_t>(next);
        }
    }
    path.clear();
    if (reached < 0) return 0;
    for (int at = reached; at != start; at = parent[static_cast<size_t>(at)]) path.push_back(at);
    path.push_back(start);
    return path.size();
}

// One ground search of a benchmark: a start and goals, world cells.
struct Question {
    Game::GridCell start;
    std::vector<Game::GridCell> goals;
};

// The same questions asked of the grid and of the anchor.
struct SearchSet {
    Game::Grid* grid = nullptr;
    std::vector<Question> questions;
};

void GridSearches(benchmark::State& state, const SearchSet& set) {
    std::vector<Game::GridCell> path;
    size_t cells = 0;
    for (auto _ : state) {
        cells = 0;
        for (const Question& question : set.questions) {
            std::vector<Game::GridCell> goals = question.goals;
            set.grid->FindPath(goals, path, question.start.Column, question.start.Row);
            cells += path.size();
        }
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["searches"] = static_cast<double>(set.questions.size());
}

void TightSearches(benchmark::State& state, const SearchSet& set) {
    set.grid->BuildPathMap();
    const TightLayer layer(*set.grid);
    std::vector<int> starts;
    std::vector<std::vector<int>> goals;
    for (const Question& question : set.questions) {
        starts.push_back(Padded(question.start.Column + 1, question.start.Row + 1));
        goals.emplace_back();
        for (const Game::GridCell& goal : question.goals)
            goals.back().push_back(Padded(goal.Column + 1, goal.Row + 1));
    }
    std::vector<int> path;
    size_t cells = 0;
    for (auto _ : state) {
        cells = 0;
        for (size_t i = 0; i < starts.size(); ++i)
            cells += TightBreadthFirst(layer, starts[i], goals[i], path);
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["cells"] = static_cast<double>(cells);
}

// From world cell (0, 0) to the far corner (63, 47).
SearchSet& TerrainSet(bool maze) {
    static const auto make = [](bool withWalls) {
        auto* grid = new Game::Grid();
        grid->SetCellsData(Terrain(withWalls));
        return SearchSet{grid, {{{0, 0}, {{63, 47}}}}};
    };
    static SearchSet open = make(false), walled = make(true);
    return maze ? walled : open;
}

// 300 objects of two blocked cells over a free field (every fifth hidden), from the top left
// to the bottom right and across.
SearchSet& ObjectsSet() {
    static SearchSet set = [] {
        auto* grid = new Game::Grid();
        grid->SetCellsData(Terrain(false));
        for (int i = 0; i < 300; ++i) {
            auto* object = new Game::GridObject();
            object->SetPosition({static_cast<float>((i * 37) % 1000), static_cast<float>((i * 53) % 740)});
            object->SetGrid("0,0,0,1,0,0");
            if (i % 5 == 0) object->SetVisible(false);
            grid->AddChild(object);
        }
        return SearchSet{grid, {{{0, 0}, {{63, 47}}}, {{63, 0}, {{0, 47}}}}};
    }();
    return set;
}

// The grid cells around an object, as the level screen searches for them (the cells its own
// layer blocks left out).
std::vector<Game::GridCell> GoalsAround(Game::Grid& grid, Game::GridObject& object) {
    const std::optional<Game::CellAnchor> anchor = Game::AnchorOfPosition(object.GetPosition());
    std::vector<Game::GridCell> goals = object.GetSurroundingCells();
    for (Game::GridCell& cell : goals)
        cell = {cell.Column + static_cast<int>(anchor->column), cell.Row + static_cast<int>(anchor->row)};
    grid.RemoveBlockedTargets(goals);
    return goals;
}

// A grid with what the search layer reads of a level's grid: its terrain and, for every grid
// object but the workers, position, footprint, visibility and name; so a level's searches can
// be measured after the level (one level screen at a time) is closed.
Game::Grid* SearchReplica(Game::Grid& level) {
    auto* grid = new Game::Grid();
    grid->SetCellsData(level.GetCellsData());
    for (int i = 0; i < level.GetChildCount(); ++i) {
        auto* object = mflect::object_as<Game::GridObject>(level.GetChild(i));
        if (object == nullptr || Game::IsWorker(object)) continue;
        auto* copy = new Game::GridObject();
        copy->SetPosition(object->GetPosition());
        copy->Grid = object->Grid;
        copy->SetUniqueName(object->UniqueName);
        copy->SetVisible(object->IsVisible());
        grid->AddChild(copy);
    }
    return grid;
}

std::vector<std::filesystem::path> SampleLevelFiles() {
    bench::StartRecordingRenderer();
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator("res/json/levels"))
        if (entry.path().filename().string().rfind("level", 0) == 0 && entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Each sample level's searches from the camp's entrance to the cells around every obstacle and
// building.
std::vector<std::pair<std::string, SearchSet>> SampleLevelSets() {
    std::vector<std::pair<std::string, SearchSet>> sets;
    for (const std::filesystem::path& file : SampleLevelFiles()) {
        bench::OpenLevel level(file.string());
        GameScreen& screen = level.Screen();
        if (screen.camp_ == nullptr) continue;
        screen.grid_->BuildPathMap();
        SearchSet set{SearchReplica(*screen.grid_), {}};
        for (Game::Obstacle* obstacle : screen.obstacles_)
            set.questions.push_back({screen.camp_->GetEntranceCell(), GoalsAround(*screen.grid_, *obstacle)});
        for (Game::Building* building : screen.buildings_)
            set.questions.push_back({screen.camp_->GetEntranceCell(), GoalsAround(*screen.grid_, *building)});
        if (set.questions.empty()) continue;
        sets.emplace_back(file.stem().string(), std::move(set));
    }
    return sets;
}

// The first sample level, open for the level screen's own searches.
bench::OpenLevel& KeptLevel() {
    static bench::OpenLevel level(SampleLevelFiles().front().string());
    return level;
}

// The level screen's own searches to every obstacle, with kept waves or anew.
void ObstacleSearches(benchmark::State& state, bool kept) {
    GameScreen& screen = KeptLevel().Screen();
    for (auto _ : state) {
        for (Game::Obstacle* obstacle : screen.obstacles_) {
            if (kept)
                screen.FindPathToObjectKept(screen.camp_->GetEntranceCell(), obstacle);
            else
                screen.FindPathToObject(screen.camp_->GetEntranceCell(), obstacle);
        }
        benchmark::DoNotOptimize(screen.path_.data());
    }
}

void FindAirPath(benchmark::State& state) {
    const auto grid = std::make_unique<Game::Grid>();
    grid->SetAirCellsData(Terrain(false));
    std::vector<int> route;
    const int start = 1 + 1 * kColumns, goal = 64 + 48 * kColumns;
    for (auto _ : state) {
        if (grid->FindAirPath(route, start, goal).empty()) state.SkipWithError("no route");
        benchmark::DoNotOptimize(route.data());
    }
    state.counters["cells"] = static_cast<double>(route.size());
}

}  // namespace

int main(int argc, char** argv) {
    mflect::finalize_registry();
    std::vector<bench::AnchorPair> pairs;
    const auto pair = [&](const std::string& name, const SearchSet& set) {
        benchmark::RegisterBenchmark(("FindPath/" + name).c_str(), GridSearches, set);
        benchmark::RegisterBenchmark(("TightSearch/" + name).c_str(), TightSearches, set);
        pairs.push_back({"FindPath/" + name, "TightSearch/" + name, 1.5});
    };
    pair("open", TerrainSet(false));
    pair("maze", TerrainSet(true));
    pair("objects", ObjectsSet());
    static const std::vector<std::pair<std::string, SearchSet>> levels = SampleLevelSets();
    for (const auto& [name, set] : levels) pair(name, set);
    if (!levels.empty()) {
        const std::string name = SampleLevelFiles().front().stem().string();
        benchmark::RegisterBenchmark(("ObstacleSearches/kept/" + name).c_str(), ObstacleSearches, true);
        benchmark::RegisterBenchmark(("ObstacleSearches/new/" + name).c_str(), ObstacleSearches, false);
        pairs.push_back({"ObstacleSearches/kept/" + name, "ObstacleSearches/new/" + name});
    }
    benchmark::RegisterBenchmark("FindAirPath", FindAirPath);
    return bench::RunBesideAnchors(argc, argv, pairs);
}
