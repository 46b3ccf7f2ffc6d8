// Loading the sample level in one call, as a level named on the command line loads, beside
// reading the same file into its grid with every template resolved (the part the one-call load
// cannot do without).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/anchor_report.h"
#include "bench/game_folder_renderer.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/level/game_screen.h"
#include "src/shell/game_context.h"

namespace {

constexpr const char* kSampleLevel = "res/json/levels/level1_01.json";

void SharedGameFolder() {
    static const bool started = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::filesystem::current_path(WAYFORGE_ASSETS);
        bench::StartGameFolderRenderer(1024, 768);
        CommandLineLevelPath = kSampleLevel;
        return true;
    }();
    benchmark::DoNotOptimize(started);
}

void ReadLevelFile(benchmark::State& state) {
    SharedGameFolder();
    for (auto _ : state) {
        std::unique_ptr<Engine::Actor> grid(Engine::Utils::LoadActor(kSampleLevel, true));
        benchmark::DoNotOptimize(grid.get());
    }
}

void LoadLevelInOneCall(benchmark::State& state) {
    SharedGameFolder();
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<GameScreen>(0);
        state.ResumeTiming();
        if (!screen->LoadLevel()) state.SkipWithError("the sample level was refused");
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(ReadLevelFile)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadLevelInOneCall)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunBesideAnchors(argc, argv, {{"LoadLevelInOneCall", "ReadLevelFile", 2.0}});
}
