// One frame of the busiest sample level (the one with the most objects on its map) as the
// program runs it: the fixed 16 ms step of the window tree and the drawing pass submitted to
// the recording device, beside the 16.7 ms of a frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/anchor_report.h"
#include "bench/open_level.h"

namespace {

constexpr double kFrameMicros = 16700.0;

// The sample level with the most objects, chosen once.
const std::string& BusiestLevel() {
    static const std::string busiest = [] {
        bench::StartRecordingRenderer();
        std::string path;
        int most = -1;
        for (const auto& entry : std::filesystem::recursive_directory_iterator("res/json")) {
            const std::string name = entry.path().filename().string();
            // Level files lie in the modes' folders (levels, levels_easy, ...), not among layouts.
            const std::string folder = entry.path().parent_path().filename().string();
            if (folder.rfind("levels", 0) != 0) continue;
            if (name.rfind("level", 0) != 0 || entry.path().extension() != ".json") continue;
            const int objects = bench::OpenLevel(entry.path().string()).Objects();
            if (objects > most) {
                most = objects;
                path = entry.path().string();
            }
        }
        std::printf("busiest sample level: %s, %d objects\n", path.c_str(), most);
        return path;
    }();
    return busiest;
}

void BusiestSampleLevelFrame(benchmark::State& state) {
    bench::OpenLevel level(BusiestLevel());
    for (auto _ : state) level.Frame();
    state.counters["objects"] = level.Objects();
}

BENCHMARK(BusiestSampleLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunBesideAnchors(argc, argv,
                                   {{"BusiestSampleLevelFrame", "a 16.7 ms frame", 0.05, kFrameMicros}});
}
