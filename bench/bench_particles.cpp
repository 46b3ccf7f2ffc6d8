// CPU cost of one frame of 5,000 particles: our particle kit simulating them and handing them
// through its graphics device to the renderer (offscreen OpenGL), beside an anchor, a bare loop
// that updates 5,000 plain structs the same way, and the simulation alone. The ratios to the
// anchor are printed at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/anchor_report.h"
#include "engine/core/fs/fs_object.h"
#include "engine/media/image/png_image.h"
#include "engine/media/particles/pyro_device.h"
#include "engine/media/particles/pyro_host.h"
#include "engine/media/render/renderer.h"
#include "engine/platform/window/window.h"

namespace {

constexpr int kParticles = 5000;
constexpr float kStep = 1.0f / 60;
// Every particle lives a minute; the scene starts again before the first of them dies.
constexpr int kFramesBeforeRestart = 3000;

constexpr char kEffect[] = R"({"version": 1, "bitmaps": {"dot": "dot.png"}, "emitters": [{"name": "busy",
  "bitmap": "dot", "blend": "additive", "rate": 10000, "cap": 5000, "life": [60, 60], "speed": [20, 60],
  "spread": 360, "gravity": [0, 5], "size": {"start": [4, 8], "end": [2, 3]}, "spin": [-90, 90],
  "colour": {"start": [1, 0.8, 0.4, 1], "end": [1, 0.2, 0, 0]}}]})";

// The scratch folder of the effect, removed at the end.
std::string& scratchFolder() {
    static std::string folder;
    return folder;
}

// The effect and its bitmap in the scratch folder, the working folder from now on.
void WriteEffectFolder() {
    std::string& folder = scratchFolder();
    folder = (std::filesystem::temp_directory_path() / "wayforge-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    std::filesystem::current_path(folder);
    std::ofstream("busy.pyro") << kEffect;
    const std::vector<uint8_t> white(16 * 16 * 4, 0xFF);
    cPNGImage dot;
    if (dot.Create(16, 16, white.data(), 4, 64, 8, 0, 8, 8, 8, 16, 8, 24) != 0 || dot.save("dot.png") != 0)
        std::abort();
    QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
}

struct Scene {
    PyroParticles::CPyroGraphics device;
    std::unique_ptr<PyroParticles::IPyroParticleLibrary> library;
    PyroParticles::IPyroFile* file = nullptr;
    PyroParticles::IPyroParticleEmitter* emitter = nullptr;
    int frames = 0;

    Scene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::WindowHandle window = nullptr;
        if (platform::VideoInit()) window = platform::CreateMainWindow("bench", false, nullptr);
        if (!window) std::abort();
        platform::MoveWindow(window, 0, 0, 1366, 768);
        if (grInit(1366, 768, 32, 0, 1, window) != 0) std::abort();
        WriteEffectFolder();
        library.reset(PyroParticles::CreateParticleLibrary(
            PyroParticles::kPyroVersion, PyroParticles::kOptionCopyingBuffers, grMakePyroHost()));
        if (!library || library->Init(&device, 0) != 0 || !(file = library->LoadPyroFile("busy.pyro")) ||
            file->CreateTextures() != 0 || !(emitter = file->CreateEmitter("busy")))
            std::abort();
        Restart();
    }
    // All 5,000 particles at once, in the middle of the screen.
    void Restart() {
        emitter->Reset();
        emitter->Move(0, kStep, 683, 384, 0, false);
        emitter->Update(0, 0.5f);
        frames = 0;
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void BM_KitSimulatesAndSubmitsFiveThousandParticles(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        if (!grBeginFrame()) state.SkipWithError("no frame");
        s.emitter->Update(0.5f + s.frames * kStep, kStep);
        s.emitter->Render();
        grFlush();
        state.PauseTiming();
        grEndFrame();
        if (++s.frames == kFramesBeforeRestart) s.Restart();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}

// The simulation alone, without drawing.
void BM_KitSimulatesFiveThousandParticles(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        s.emitter->Update(0.5f + s.frames * kStep, kStep);
        if (++s.frames == kFramesBeforeRestart) {
            state.PauseTiming();
            s.Restart();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}

// The least any simulation of these particles costs: motion and age of plain structs.
void BM_AnchorPlainStructs(benchmark::State& state) {
    struct Plain {
        float x, y, vx, vy, age;
    };
    std::vector<Plain> particles(kParticles);
    for (int i = 0; i < kParticles; ++i) particles[i] = {683, 384, float(i % 61) - 30, float(i % 37) - 18, 0};
    for (auto _ : state) {
        for (Plain& p : particles) {
            p.age += kStep;
            p.vy += 5 * kStep;
            p.x += p.vx * kStep;
            p.y += p.vy * kStep;
        }
        benchmark::DoNotOptimize(particles.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}

BENCHMARK(BM_KitSimulatesAndSubmitsFiveThousandParticles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitSimulatesFiveThousandParticles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnchorPlainStructs)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::RunBesideAnchors(argc, argv,
                            {{"BM_KitSimulatesAndSubmitsFiveThousandParticles", "BM_AnchorPlainStructs"},
                             {"BM_KitSimulatesFiveThousandParticles", "BM_AnchorPlainStructs"}});
    if (!scratchFolder().empty()) std::filesystem::remove_all(scratchFolder());
    return 0;
}
