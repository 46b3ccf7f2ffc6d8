// One fixed 16 ms step of a level screen with its HUD and steady rain, plus the drawing pass
// submitted to the recording device, beside the same level without weather and beside the
// 16.7 ms of a frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/anchor_report.h"
#include "engine/core/fs/fs_object.h"
#include "engine/media/render/renderer.h"
#include "mflect/type_info.h"
#include "src/engine/utils/random.h"
#include "src/grid/grid.h"
#include "src/level/game_screen.h"
#include "src/level/hud/hud.h"
#include "src/level/weather/custom_particle_system.h"
#include "src/level/weather/weather.h"
#include "src/widgets/resource_front_end.h"
#include "tests/render/recording_device.h"

namespace {

constexpr double kFrameMicros = 16700.0;
// Long enough for the rain's pool to reach its steady size.
constexpr int kWarmUpSteps = 3000;

struct Level {
    explicit Level(bool rain) {
        GameScreen::levelNumber_ = 10;
        screen = std::make_unique<GameScreen>(10);
        screen->hud_->Build({});
        auto* grid = new Game::Grid;
        grid->SetCellsData(std::string(Game::GridLayer::kCells, '1'));
        grid->BuildPathMap();
        screen->AttachGrid(grid);
        screen->StartClock(1.0e6f, 60.0f);
        screen->state_ = GameScreen::Playing;
        if (rain) {
            Engine::Utils::SeedStandardRandom(7);
            weather = Game::CreateWeather(screen->gameSettings_.WeatherSettings, "Rain");
            screen->GetRoot()->InsertChild(weather, 0);
            weather->Start();
        }
        for (int i = 0; i < kWarmUpSteps; ++i) screen->Update(16);
    }

    std::unique_ptr<GameScreen> screen;
    Game::CustomParticleSystem* weather = nullptr;
};

void StartRecordingRenderer() {
    static const bool started = [] {
        std::filesystem::current_path(WAYFORGE_ASSETS);
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
        mflect::finalize_registry();
        Game::ResourceFrontEnd::GetManifest().Load();
        test::AttachRecordingDevice();
        return true;
    }();
    benchmark::DoNotOptimize(started);
}

void LevelFrame(benchmark::State& state, bool rain) {
    StartRecordingRenderer();
    Level level(rain);
    for (auto _ : state) {
        level.screen->Update(16);
        grBeginFrame();
        level.screen->Render();
        grFlush();
        grEndScene();
    }
    if (level.weather != nullptr)
        state.counters["particles"] = static_cast<double>(level.weather->GetPool().size());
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
