// One fixed 16 ms step of the first sample level with steady rain, plus the drawing pass
// submitted to the offscreen OpenGL device at 1366 x 768 (each frame presented outside the timed
// part), beside the same level without weather and beside the 16.7 ms of a frame. The rain's
// pool reaches its steady size in steps that are not drawn.
#include <benchmark/benchmark.h>

#include "bench/anchor_report.h"
#include "bench/game_folder_renderer.h"
#include "bench/open_level.h"
#include "bench/untimed_frame_end.h"
#include "src/level/weather/custom_particle_system.h"
#include "src/level/weather/weather.h"

namespace {

constexpr double kFrameMicros = 16700.0;
// Long enough for the rain's pool to reach its steady size.
constexpr int kWarmUpSteps = 3000;

// The first sample level with steady rain added to its screen, or as it is.
struct RainyLevel {
    explicit RainyLevel(bool rain) : level(kLevel) {
        GameScreen& screen = level.Screen();
        if (rain) {
            Engine::Utils::SeedStandardRandom(7);
            weather = Game::CreateWeather(screen.gameSettings_.WeatherSettings, "Rain");
            screen.GetRoot()->InsertChild(weather, 0);
            weather->Start();
        }
        for (int i = 0; i < kWarmUpSteps; ++i) RootWindow->Update(16);
    }

    static constexpr const char* kLevel = "res/json/levels/level1_01.json";
    bench::OpenLevel level;
    Game::CustomParticleSystem* weather = nullptr;
};

void LevelFrame(benchmark::State& state, bool rain) {
    bench::StartWideSampleRenderer();
    RainyLevel rainy(rain);
    for (auto _ : state) {
        rainy.level.Submit();
        bench::EndFrameUntimed(state);
    }
    if (rainy.weather != nullptr)
        state.counters["particles"] = static_cast<double>(rainy.weather->GetPool().size());
}

void ClearLevelFrame(benchmark::State& state) {
    LevelFrame(state, false);
}

void RainyLevelFrame(benchmark::State& state) {
    LevelFrame(state, true);
}

BENCHMARK(ClearLevelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(RainyLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunBesideAnchors(
        argc, argv,
        {{"RainyLevelFrame", "ClearLevelFrame"}, {"RainyLevelFrame", "a 16.7 ms frame", 0.0, kFrameMicros}});
}
