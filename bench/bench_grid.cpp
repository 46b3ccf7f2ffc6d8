// The grid's per-frame rebuilds, BuildPathMap then RebuildCellLists, over a level of 500 grid
// objects with footprints of four cells, beside an anchor that writes the same footprint cells
// into a plain array; both figures and their ratio are printed.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/anchor_report.h"
#include "mflect/type_info.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"

namespace {

constexpr int kObjects = 500;

struct Level {
    Game::Grid grid;
    std::vector<Game::GridObject*> objects;
    Level() {
        grid.SetCellsData(std::string(3300, '1'));
        for (int i = 0; i < kObjects; ++i) {
            auto* object = new Game::GridObject();
            object->SetPosition({static_cast<float>((i * 37) % 1000), static_cast<float>((i * 53) % 740)});
            object->SetGrid("0,0,0,1,0,0,0,1,1,1,1,1");
            grid.AddChild(object);
            objects.push_back(object);
        }
    }
};

Level& SharedLevel() {
    static Level level;
    return level;
}

void PlainFootprintWrite(benchmark::State& state) {
    const Level& level = SharedLevel();
    std::vector<int> cells(3300);
    std::vector<const Game::GridObject*> owners(3300);
    for (auto _ : state) {
        std::fill(cells.begin(), cells.end(), 0);
        for (const Game::GridObject* object : level.objects) {
            const int column = static_cast<int>(object->Position.x) / 16 + 1;
            const int row = static_cast<int>(object->Position.y) / 16 + 1;
            for (const Game::CellTuple& cell : object->GetFootprint()) {
                const int at = (column + cell.Column) + (row + cell.Row) * 66;
                cells[static_cast<size_t>(at)] = cell.Value;
                owners[static_cast<size_t>(at)] = object;
            }
        }
        benchmark::DoNotOptimize(cells.data());
        benchmark::DoNotOptimize(owners.data());
    }
}

void PathMapAndCellLists(benchmark::State& state) {
    Level& level = SharedLevel();
    for (auto _ : state) {
        level.grid.BuildPathMap();
        level.grid.RebuildCellLists();
        benchmark::DoNotOptimize(level.grid.GetPathValue(5, 5));
    }
}

BENCHMARK(PlainFootprintWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(PathMapAndCellLists)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    mflect::finalize_registry();
    return bench::RunBesideAnchors(argc, argv, {{"PathMapAndCellLists", "PlainFootprintWrite"}});
}
