// The grid's ground searches beside a tight breadth-first search written apart (a padded byte
// layer of the same cells, neighbours by offset in the same order, each cell's byte keeping the
// neighbour the wave came from), given the goals a search needs: FindPath on an open 66 x 50
// grid, on a maze and on a grid of 450 objects; FindPathToObject (its approach cells first, which
// no sample object has, then the cells around it) to objects of that grid and, on every sample
// level of every mode, from the camp's entrance to each obstacle, building, tree and bush. Then a
// level's searches with their waves kept (the map unchanged) beside the same searches made anew,
// and the A* air route across the open grid.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bench/anchor_report.h"
#include "bench/open_level.h"
#include "mflect/type_info.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/grid/object_goals.h"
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

// The anchor's search state: a cell's byte in the layer, then kGoal for a goal, and once the wave
// has entered it, kCameFrom plus the neighbour it came from.
using CellStates = std::array<uint8_t, kPadded>;
constexpr uint8_t kGoal = 3, kCameFrom = 4;
// The eight neighbours by offset, in the grid's order.
constexpr int kNeighbours[8] = {-1 - kStride, -1, -1 + kStride, -kStride, kStride,
                                1 - kStride,  1,  1 + kStride};

// One neighbour of a cell taken from the queue, the loop over the eight written out: true when it
// is a goal. A cell entered remembers where from; a dead end is entered but never queued.
template <int Neighbour>
bool Enter(uint8_t* state, int at, int16_t*& tail, int& reached) {
    const int next = at + kNeighbours[Neighbour];
    const uint8_t found = state[next];
    if (found == kBlocked || found >= kCameFrom) return false;
    state[next] = kCameFrom + Neighbour;
    if (found == kGoal) {
        reached = next;
        return true;
    }
    if (found == kFree) *tail++ = static_cast<int16_t>(next);
    return false;
}

// The wave from the start, a plain queue over the flat array: the first goal it enters, or -1.
int TightWave(CellStates& cells, int start) {
    std::array<int16_t, kPadded> queue;
    int16_t* head = queue.data();
    int16_t* tail = head;
    uint8_t* state = cells.data();
    state[start] = kBlocked;
    *tail++ = static_cast<int16_t>(start);
    int reached = -1;
    while (head != tail) {
        const int at = *head++;
        if (Enter<0>(state, at, tail, reached) || Enter<1>(state, at, tail, reached) ||
            Enter<2>(state, at, tail, reached) || Enter<3>(state, at, tail, reached) ||
            Enter<4>(state, at, tail, reached) || Enter<5>(state, at, tail, reached) ||
            Enter<6>(state, at, tail, reached) || Enter<7>(state, at, tail, reached))
            break;
    }
    return reached;
}

// The plain search the wave is measured against: the nearest goal, one byte of state per cell,
// the path walked back along the neighbours each cell was entered from. Grid indices, as the
// wave's.
size_t TightBreadthFirst(const TightLayer& layer, int start, const std::vector<int>& goals,
                         std::vector<int>& path) {
    path.clear();
    if (goals.empty()) return 0;  // nothing to find: no wave
    CellStates state = layer.cells;
    for (const int cell : goals) state[cell] = kGoal;
    const int reached = state[start] == kGoal ? start : TightWave(state, start);
    if (reached < 0) return 0;
    for (int at = reached; at != start; at -= kNeighbours[state[at] - kCameFrom]) path.push_back(at);
    path.push_back(start);
    return path.size();
}

// One ground search of a benchmark: a start and goals, world cells; for a search to an object,
// the object, and as goals those its search needs (its approach cells when they are reached, else
// the cells around it), which the anchor is given.
struct Question {
    Game::GridCell start;
    std::vector<Game::GridCell> goals;
    Game::GridObject* object = nullptr;
};

// The same questions asked of the grid and of the anchor.
struct SearchSet {
    Game::Grid* grid = nullptr;
    std::vector<Question> questions;
};

// Times every pass over a benchmark's questions by itself and reports the fastest (the counter
// the report takes for the figure): on a shared machine a repetition's mean takes in whatever
// else ran meanwhile, which came to half the time again from one run to the next, while the
// fastest pass, the one nothing disturbed, comes back.
template <class Pass>
void TimePasses(benchmark::State& state, const Pass& pass) {
    double fastest = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        pass();
        const auto end = std::chrono::steady_clock::now();
        fastest = std::min(fastest, std::chrono::duration<double, std::micro>(end - begin).count());
    }
    state.counters[bench::kFastestPassCounter] = fastest;
}

void GridSearches(benchmark::State& state, const SearchSet& set) {
    std::vector<Game::GridCell> path;
    size_t cells = 0;
    TimePasses(state, [&] {
        cells = 0;
        for (const Question& question : set.questions) {
            if (question.object != nullptr) {
                Game::FindPathToObject(*set.grid, question.start, *question.object, path);
            } else {
                std::vector<Game::GridCell> goals = question.goals;
                set.grid->FindPath(goals, path, question.start.Column, question.start.Row);
            }
            cells += path.size();
        }
        benchmark::DoNotOptimize(path.data());
    });
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["searches"] = static_cast<double>(set.questions.size());
}

std::vector<int> PaddedCells(const std::vector<Game::GridCell>& cells) {
    std::vector<int> padded;
    for (const Game::GridCell& cell : cells) padded.push_back(Padded(cell.Column + 1, cell.Row + 1));
    return padded;
}

void TightSearches(benchmark::State& state, const SearchSet& set) {
    set.grid->BuildPathMap();
    const TightLayer layer(*set.grid);
    std::vector<int> starts;
    std::vector<std::vector<int>> goals;
    for (const Question& question : set.questions) {
        starts.push_back(Padded(question.start.Column + 1, question.start.Row + 1));
        goals.push_back(PaddedCells(question.goals));
    }
    std::vector<int> path;
    size_t cells = 0;
    TimePasses(state, [&] {
        cells = 0;
        for (size_t i = 0; i < starts.size(); ++i)
            cells += TightBreadthFirst(layer, starts[i], goals[i], path);
        benchmark::DoNotOptimize(path.data());
    });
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

constexpr int kManyObjects = 450;

// 450 objects of two blocked cells over a free field (every fifth hidden), from the top left
// to the bottom right and across.
SearchSet& ObjectsSet() {
    static SearchSet set = [] {
        auto* grid = new Game::Grid();
        grid->SetCellsData(Terrain(false));
        for (int i = 0; i < kManyObjects; ++i) {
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

// The question to an object, with the goals the tight search needs to answer it.
Question AskFor(Game::Grid& grid, Game::GridCell start, Game::GridObject& object) {
    grid.BuildPathMap();
    const TightLayer layer(grid);
    Game::ObjectGoals goals = Game::GoalsOfObject(grid, object);
    std::vector<int> path;
    const int from = Padded(start.Column + 1, start.Row + 1);
    const bool approached = TightBreadthFirst(layer, from, PaddedCells(goals.approach), path) > 0;
    return {start, approached ? goals.approach : goals.around, &object};
}

// From the top left to every tenth object of the 450 (the visible ones: every fifth is hidden).
SearchSet& ManyObjectsToSearchSet() {
    static SearchSet set = [] {
        SearchSet made{ObjectsSet().grid, {}};
        for (int i = 1; i < made.grid->GetChildCount(); i += 10) {
            auto* object = mflect::object_as<Game::GridObject>(made.grid->GetChild(i));
            made.questions.push_back(AskFor(*made.grid, {0, 0}, *object));
        }
        return made;
    }();
    return set;
}

// A grid with what the searches to objects read of a level's grid: its terrain and, for every
// grid object but the workers, position, footprint, approach cells, visibility and name; so a
// level's searches can be measured after the level (one level screen at a time) is closed. The
// copies of the given objects, in order.
Game::Grid* SearchReplica(Game::Grid& level, const std::vector<Game::GridObject*>& wanted,
                          std::vector<Game::GridObject*>& copies) {
    auto* grid = new Game::Grid();
    grid->SetCellsData(level.GetCellsData());
    copies.assign(wanted.size(), nullptr);
    for (int i = 0; i < level.GetChildCount(); ++i) {
        auto* object = mflect::object_as<Game::GridObject>(level.GetChild(i));
        if (object == nullptr || Game::IsWorker(object)) continue;
        auto* copy = new Game::GridObject();
        copy->SetPosition(object->GetPosition());
        copy->Grid = object->Grid;
        copy->ApproachCells = object->ApproachCells;
        copy->SetUniqueName(object->UniqueName);
        copy->SetVisible(object->IsVisible());
        grid->AddChild(copy);
        for (size_t k = 0; k < wanted.size(); ++k)
            if (wanted[k] == object) copies[k] = copy;
    }
    return grid;
}

// Every sample level of every mode: "levels/level1_01" and so on.
std::vector<std::filesystem::path> SampleLevelFiles() {
    bench::StartRecordingRenderer();
    std::vector<std::filesystem::path> files;
    for (const char* mode : {"levels", "levels_easy", "levels_hard", "levels_relax"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::string("res/json/") + mode))
            if (entry.path().filename().string().rfind("level", 0) == 0 &&
                entry.path().extension() == ".json")
                files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string LevelName(const std::filesystem::path& file) {
    return file.parent_path().filename().string() + "/" + file.stem().string();
}

// Each sample level's searches from the camp's entrance to every obstacle, building, tree and
// bush.
std::vector<std::pair<std::string, SearchSet>> SampleLevelSets() {
    std::vector<std::pair<std::string, SearchSet>> sets;
    for (const std::filesystem::path& file : SampleLevelFiles()) {
        bench::OpenLevel level(file.string());
        GameScreen& screen = level.Screen();
        if (screen.camp_ == nullptr) continue;
        std::vector<Game::GridObject*> targets(screen.obstacles_.begin(), screen.obstacles_.end());
        targets.insert(targets.end(), screen.buildings_.begin(), screen.buildings_.end());
        for (const auto* entries : {&screen.trees_, &screen.bushes_})
            for (const GameScreen::DistanceEntry& entry : *entries) targets.push_back(entry.object);
        std::vector<Game::GridObject*> copies;
        SearchSet set{SearchReplica(*screen.grid_, targets, copies), {}};
        for (Game::GridObject* copy : copies)
            if (copy != nullptr)
                set.questions.push_back(AskFor(*set.grid, screen.camp_->GetEntranceCell(), *copy));
        if (set.questions.empty()) continue;
        sets.emplace_back(LevelName(file), std::move(set));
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
    const auto toObject = [&](const std::string& name, const SearchSet& set) {
        benchmark::RegisterBenchmark(("ToObject/" + name).c_str(), GridSearches, set);
        benchmark::RegisterBenchmark(("TightToObject/" + name).c_str(), TightSearches, set);
        pairs.push_back({"ToObject/" + name, "TightToObject/" + name, 1.5});
    };
    toObject(std::to_string(kManyObjects) + "_objects", ManyObjectsToSearchSet());
    static const std::vector<std::pair<std::string, SearchSet>> levels = SampleLevelSets();
    for (const auto& [name, set] : levels) toObject(name, set);
    if (!levels.empty()) {
        const std::string name = LevelName(SampleLevelFiles().front());
        benchmark::RegisterBenchmark(("ObstacleSearches/kept/" + name).c_str(), ObstacleSearches, true);
        benchmark::RegisterBenchmark(("ObstacleSearches/new/" + name).c_str(), ObstacleSearches, false);
        pairs.push_back({"ObstacleSearches/kept/" + name, "ObstacleSearches/new/" + name});
    }
    benchmark::RegisterBenchmark("FindAirPath", FindAirPath);
    return bench::RunBesideAnchors(argc, argv, pairs);
}
