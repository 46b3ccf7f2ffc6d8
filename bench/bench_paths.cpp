// The grid's ground search (FindPath: search layer rebuild, wave and walk back) on an open
// 66 x 50 grid and on a maze, each beside a bare breadth-first search over eight neighbours on
// the same cells with a parent array; and the A* air route across the open grid.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "bench/anchor_report.h"
#include "mflect/type_info.h"
#include "src/grid/grid.h"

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

// The plain search the wave is measured against: the same cells, the same neighbours, a parent
// per cell and the path walked back from the goal.
size_t BareBreadthFirst(const std::string& cells, int start, int goal, std::vector<int>& path) {
    std::array<int, 3300> parent;
    parent.fill(-1);
    std::array<int, 3300> queue;
    size_t head = 0, tail = 0;
    queue[tail++] = start;
    parent[static_cast<size_t>(start)] = start;
    while (head < tail && parent[static_cast<size_t>(goal)] < 0) {
        const int at = queue[head++];
        const int column = at % kColumns, row = at / kColumns;
        for (int dc = -1; dc <= 1; ++dc) {
            for (int dr = -1; dr <= 1; ++dr) {
                const int c = column + dc, r = row + dr;
                if (c < 0 || c >= kColumns || r < 0 || r >= kRows) continue;
                const int next = c + r * kColumns;
                if (cells[static_cast<size_t>(next)] == '0' || parent[static_cast<size_t>(next)] >= 0)
                    continue;
                parent[static_cast<size_t>(next)] = at;
                queue[tail++] = next;
            }
        }
    }
    path.clear();
    if (parent[static_cast<size_t>(goal)] < 0) return 0;
    for (int at = goal; at != start; at = parent[static_cast<size_t>(at)]) path.push_back(at);
    path.push_back(start);
    return path.size();
}

// Start at world cell (0, 0), the goal at the far corner (63, 47).
constexpr int kStart = 1 + 1 * kColumns;
constexpr int kGoal = 64 + 48 * kColumns;

void FindPath(benchmark::State& state, bool maze) {
    const auto grid = std::make_unique<Game::Grid>();
    grid->SetCellsData(Terrain(maze));
    std::vector<Game::GridCell> path;
    for (auto _ : state) {
        std::vector<Game::GridCell> goals{{63, 47}};
        if (!grid->FindPath(goals, path, 0, 0)) state.SkipWithError("no path");
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["cells"] = static_cast<double>(path.size());
}

// The search layer rebuild alone, which every ground search starts with.
void RebuildOnly(benchmark::State& state) {
    const auto grid = std::make_unique<Game::Grid>();
    grid->SetCellsData(Terrain(false));
    for (auto _ : state) {
        grid->BuildPathMap();
        benchmark::DoNotOptimize(grid->GetPathValue(5, 5));
    }
}

void BareSearch(benchmark::State& state, bool maze) {
    const std::string cells = Terrain(maze);
    std::vector<int> path;
    for (auto _ : state) {
        if (BareBreadthFirst(cells, kStart, kGoal, path) == 0) state.SkipWithError("no path");
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["cells"] = static_cast<double>(path.size());
}

void FindAirPath(benchmark::State& state) {
    const auto grid = std::make_unique<Game::Grid>();
    grid->SetAirCellsData(Terrain(false));
    std::vector<int> route;
    for (auto _ : state) {
        if (grid->FindAirPath(route, kStart, kGoal).empty()) state.SkipWithError("no route");
        benchmark::DoNotOptimize(route.data());
    }
    state.counters["cells"] = static_cast<double>(route.size());
}

BENCHMARK_CAPTURE(FindPath, open, false);
BENCHMARK_CAPTURE(BareSearch, open, false);
BENCHMARK_CAPTURE(FindPath, maze, true);
BENCHMARK_CAPTURE(BareSearch, maze, true);
BENCHMARK(FindAirPath);
BENCHMARK(RebuildOnly);

}  // namespace

int main(int argc, char** argv) {
    mflect::finalize_registry();
    return bench::RunBesideAnchors(
        argc, argv, {{"FindPath/open", "BareSearch/open", 1.5}, {"FindPath/maze", "BareSearch/maze", 1.5}});
}
