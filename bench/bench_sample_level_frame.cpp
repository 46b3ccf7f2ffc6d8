// One frame of a sample level as the program runs it, on the offscreen OpenGL device over a
// 1366 x 768 window: the fixed 16 ms step of the window tree and the drawing pass submitted to
// the device, on the main thread, while the workers walk to the orders of the level's solution
// (as the play test gives them), beside the 16.7 ms of a frame. Presenting, which waits for the
// frame's pace, is not timed. Each level also reports what a frame asks of the device: draw
// calls, textures, texture changes and fragments (the pixels its triangles cover).
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/anchor_report.h"
#include "bench/counting_device.h"
#include "bench/game_folder_renderer.h"
#include "bench/open_level.h"
#include "bench/untimed_frame_end.h"

namespace {

constexpr double kFrameMicros = 16700.0;
constexpr const char* kFirstLevel = "res/json/levels/level1_01.json";

// Where the play test's solution of a level lies: "res/json/levels_hard/level1_04.json" has
// "levels_hard_level1_04.json".
std::string SolutionFile(const std::string& level) {
    const std::filesystem::path path(level);
    return WAYFORGE_SOURCE_DIR "/tests/fixtures/play/" + path.parent_path().filename().string() + "_" +
           path.filename().string();
}

// The points the solution clicks, in its order.
std::vector<Deku2D::Vector2> OrderPoints(const std::string& level) {
    std::ifstream file(SolutionFile(level));
    std::stringstream text;
    text << file.rdbuf();
    rapidjson::Document document;
    document.Parse(text.str().c_str());
    std::vector<Deku2D::Vector2> points;
    if (!document.IsObject() || !document.HasMember("orders") || !document["orders"].IsArray()) return points;
    for (const auto& order : document["orders"].GetArray()) {
        const auto& point = order["point"].GetArray();
        points.push_back({point[0].GetFloat(), point[1].GetFloat()});
    }
    return points;
}

void StartCountingRenderer() {
    static const bool started = [] {
        std::filesystem::current_path(WAYFORGE_ASSETS);
        VirtualScreenWidth = 1366;
        VirtualScreenHeight = 768;
        bench::UseCountingDevices();
        bench::StartGameFolderRenderer(VirtualScreenWidth, VirtualScreenHeight);
        return true;
    }();
    (void)started;
}

// The sample level with the most objects, chosen once.
const std::string& BusiestLevel() {
    static const std::string busiest = [] {
        StartCountingRenderer();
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

// A level's frames: the solution's next order is clicked whenever a worker is free.
class WalkingLevel {
public:
    explicit WalkingLevel(const std::string& path) : level_(path), orders_(OrderPoints(path)) {}

    void Order() {
        if (next_ >= orders_.size() || !level_.Screen().HasFreeWorker()) return;
        bench::Click(orders_[next_++]);
    }
    bench::OpenLevel& Level() { return level_; }

private:
    bench::OpenLevel level_;
    std::vector<Deku2D::Vector2> orders_;
    size_t next_ = 0;
};

// The mean tally of a benchmark's frames, printed once it has run.
std::map<std::string, bench::FrameTally> tallies;

void LevelFrame(benchmark::State& state, const std::string& name, const std::string& path) {
    StartCountingRenderer();
    WalkingLevel walking(path);
    bench::CountingDevice* device = bench::CurrentCountingDevice();
    if (!device) std::abort();
    bench::FrameTally sum;
    int frames = 0;
    for (auto _ : state) {
        walking.Order();
        walking.Level().Submit();
        bench::EndFrameUntimed(state);
        const bench::FrameTally& frame = device->LastFrame();
        sum.drawCalls += frame.drawCalls;
        sum.textures += frame.textures;
        sum.textureChanges += frame.textureChanges;
        sum.fragments += frame.fragments;
        ++frames;
    }
    const auto mean = [frames](double total) { return total / (frames > 0 ? frames : 1); };
    state.counters["objects"] = walking.Level().Objects();
    state.counters["draw_calls"] = mean(sum.drawCalls);
    state.counters["textures"] = mean(sum.textures);
    state.counters["texture_changes"] = mean(sum.textureChanges);
    state.counters["fragments"] = mean(sum.fragments);
    tallies[name] = {static_cast<int>(mean(sum.drawCalls) + 0.5), static_cast<int>(mean(sum.textures) + 0.5),
                     static_cast<int>(mean(sum.textureChanges) + 0.5), mean(sum.fragments)};
}

void FirstLevelFrame(benchmark::State& state) {
    LevelFrame(state, "FirstLevelFrame", kFirstLevel);
}

void BusiestSampleLevelFrame(benchmark::State& state) {
    LevelFrame(state, "BusiestSampleLevelFrame", BusiestLevel());
}

// Frames at the program's pace: a smoke run only shows that the frames draw.
int FramesPerRun() {
    return std::getenv("WAYFORGE_BENCH_SMOKE") != nullptr ? 10 : 120;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("FirstLevelFrame", FirstLevelFrame)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(FramesPerRun());
    benchmark::RegisterBenchmark("BusiestSampleLevelFrame", BusiestSampleLevelFrame)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(FramesPerRun());
    const int result =
        bench::RunBesideAnchors(argc, argv,
                                {{"FirstLevelFrame", "a 16.7 ms frame", 0.05, kFrameMicros},
                                 {"BusiestSampleLevelFrame", "a 16.7 ms frame", 0.05, kFrameMicros}},
                                bench::Interleaving::InOrder);
    std::printf("\n%-34s %8s %8s %16s %12s   %s\n", "per frame", "draws", "textures", "texture changes",
                "fragments", "goal: draws <= textures + 2");
    for (const auto& [name, tally] : tallies)
        std::printf("%-34s %8d %8d %16d %12.0f   %s\n", name.c_str(), tally.drawCalls, tally.textures,
                    tally.textureChanges, tally.fragments,
                    tally.drawCalls <= tally.textures + 2 ? "met" : "NOT MET");
    return result;
}
