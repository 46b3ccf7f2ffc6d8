// The grid's per-frame upkeep, BuildPathMap then RebuildCellLists, over a level of 500 grid
// objects with footprints of four cells (every fifteenth a worker): with nothing changed, which
// builds nothing again, and with every worker stepping to the next cell, which builds the cell
// lists again; each beside an anchor that writes the same footprint cells into a plain array.
// And the grid's whole drawing pass (the upkeep, the row walk, the groups and the submission to
// the driver) of the busiest sample level, a second into its play, on the offscreen OpenGL
// device at 1366 x 768, each frame presented outside the timed part, beside the 16.7 ms of a
// frame, with the draw calls of a pass. Figures and ratios are printed.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/anchor_report.h"
#include "bench/game_folder_renderer.h"
#include "bench/open_level.h"
#include "bench/untimed_frame_end.h"
#include "engine/media/render/renderer.h"
#include "mflect/type_info.h"
#include "src/engine/game_render_visitor.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/grid/workman.h"

namespace {

constexpr int kObjects = 500;
constexpr int kWorkerEvery = 15;
constexpr double kFrameMicros = 16700.0;

struct Level {
    Game::Grid grid;
    std::vector<Game::GridObject*> objects;
    explicit Level(int count = kObjects) {
        grid.SetCellsData(std::string(3300, '1'));
        for (int i = 0; i < count; ++i) {
            auto* object = i % kWorkerEvery == 0 ? new Game::Workman() : new Game::GridObject();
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

void PathMapAndCellListsWalking(benchmark::State& state) {
    Level& level = SharedLevel();
    float step = 16.0f;
    for (auto _ : state) {
        for (Game::GridObject* object : level.objects)
            if (Game::IsWorker(object)) object->Position.x += step;
        step = -step;
        level.grid.BuildPathMap();
        level.grid.RebuildCellLists();
        benchmark::DoNotOptimize(level.grid.GetPathValue(5, 5));
    }
}

void GridDrawingPass(benchmark::State& state) {
    bench::StartWideSampleRenderer();
    bench::OpenLevel level("res/json/levels_easy/level1_01.json");
    Game::Grid& grid = *level.Screen().grid_;
    Engine::GameRenderVisitor visitor;
    Engine::RenderState base;
    base.Visitor = &visitor;
    int drawCalls = 0;
    for (auto _ : state) {
        grBeginFrame();
        grid.TraverseAsRoot(base);
        grFlush();
        drawCalls = grGetStats().drawCalls;
        bench::EndFrameUntimed(state);
    }
    state.counters["draw_calls"] = drawCalls;
    state.counters["objects"] = level.Objects();
}

BENCHMARK(PlainFootprintWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(PathMapAndCellLists)->Unit(benchmark::kMicrosecond);
BENCHMARK(PathMapAndCellListsWalking)->Unit(benchmark::kMicrosecond);
BENCHMARK(GridDrawingPass)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    mflect::finalize_registry();
    return bench::RunBesideAnchors(argc, argv,
                                   {{"PathMapAndCellLists", "PlainFootprintWrite"},
                                    {"PathMapAndCellListsWalking", "PlainFootprintWrite"},
                                    {"GridDrawingPass", "a 16.7 ms frame", 0.0, kFrameMicros}});
}
