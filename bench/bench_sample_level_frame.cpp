// One frame of a sample level as the program runs it, on the offscreen OpenGL device over a
// 1366 x 768 window: the fixed 16 ms step of the window tree and the drawing pass submitted to
// the device, on the main thread, while the workers walk to the orders given (each once its
// object offers it, as the end-to-end runs give them), beside the 16.7 ms of a frame. The
// tutorial is off, so no box of it pauses the level. Presenting, which waits for the frame's
// pace, is not timed. Two levels: the first, and the busiest of the others (the most objects and
// walking workers over the same frames), each timed twice: over its first two seconds (a level
// opened afresh for each repetition, given its solution's orders) and in steady play (one level
// per process, played 900 frames (14.4 s) before its repetitions, which go on from one another,
// given orders that never end the level and keep workers walking while it has trees and bushes;
// "playing" says whether it still played). Each level also reports the orders given, the workers
// walking and what a frame asks of the device, counted in frames that follow the timed ones: draw
// calls, textures, texture changes and fragments (the pixels its triangles cover). With
// WAYFORGE_DRAW_LIST naming a folder, one more frame of each level is listed draw by draw and its
// textures are written there.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/anchor_report.h"
#include "bench/counting_device.h"
#include "bench/game_folder_renderer.h"
#include "bench/open_level.h"
#include "bench/untimed_frame_end.h"
#include "src/widgets/tooltip.h"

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

// The points the solution clicks, in its order, on the logical screen (the level's field of 1024
// pixels is centred in it).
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
        points.push_back(
            {point[0].GetFloat() + static_cast<float>((VirtualScreenWidth - 1024) / 2), point[1].GetFloat()});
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

// A level's frames with orders given as a player gives them: while a worker is free, the
// pointer leaves the field and enters the next order's object afresh (its verdict is made on
// entry) every half second, and once the object offers the order (its tooltip says it is
// possible) it is clicked. In its first seconds the level takes its solution's orders, a click
// the level refuses leaving the order for the next look. In steady play it takes them all but the
// last, which would end the level, and then its trees and bushes in turn, each looked at once,
// so that workers go on walking while the level plays on (easy 1_01's two trees are among its
// solution's orders, so there they come to rest).
class WalkingLevel {
public:
    WalkingLevel(const std::string& path, bool steady) : level_(path), orders_(OrderPoints(path)) {
        if (!steady) return;
        if (!orders_.empty()) orders_.pop_back();
        GameScreen& screen = level_.Screen();
        for (int i = 0; i < screen.grid_->GetChildCount(); ++i) {
            const auto* object = dynamic_cast<const Game::GridObject*>(screen.grid_->GetChild(i));
            const bool gathered = object && (object->UniqueName.rfind("Tree", 0) == 0 ||
                                             object->UniqueName.rfind("Bush", 0) == 0);
            if (gathered) AddPointOver(*object);
        }
    }

    // Before a frame's step.
    void Order() {
        GameScreen& screen = level_.Screen();
        const bool solving = next_ < orders_.size();
        if ((!solving && gathering_.empty()) || !screen.HasFreeWorker() || frames_++ % kLookFrames != 0)
            return;
        const Deku2D::Vector2 point =
            solving ? orders_[next_] : gathering_[nextGathered_++ % gathering_.size()];
        bench::MovePointer({8.0f, 760.0f});
        bench::MovePointer(point);
        if (screen.hovered_ == nullptr || !screen.hovered_->Selectable ||
            screen.hoverTooltip_->GetStyle() != 2)
            return;
        bench::Click(point);
        if (screen.clickRefused_) return;
        ++given_;
        if (solving) ++next_;
    }
    // Orders given so far.
    int Given() const { return given_; }
    bench::OpenLevel& Level() { return level_; }

private:
    // The first point of the object's picture (in steps of 8 pixels) that the pointer hovers it at.
    void AddPointOver(const Game::GridObject& object) {
        GameScreen& screen = level_.Screen();
        const Deku2D::Vector2 place = screen.ScreenPointOf(object);
        for (int dy = 0; dy < 64; dy += 8) {
            for (int dx = 0; dx < 64; dx += 8) {
                const Deku2D::Vector2 point{place.x + static_cast<float>(dx),
                                            place.y + static_cast<float>(dy)};
                bench::MovePointer(point);
                if (screen.hovered_ != &object) continue;
                gathering_.push_back(point);
                return;
            }
        }
    }

    static constexpr int kLookFrames = 30;
    bench::OpenLevel level_;
    std::vector<Deku2D::Vector2> orders_;
    std::vector<Deku2D::Vector2> gathering_;
    size_t next_ = 0;
    size_t nextGathered_ = 0;
    int given_ = 0;
    int frames_ = 0;
};

// Frames at the program's pace: a smoke run only shows that the frames draw.
int FramesPerRun() {
    return std::getenv("WAYFORGE_BENCH_SMOKE") != nullptr ? 10 : 120;
}

// The sample level files, in name order.
std::vector<std::string> SampleLevels() {
    std::vector<std::string> levels;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("res/json")) {
        // Level files lie in the modes' folders (levels, levels_easy, ...), not among layouts.
        const std::string folder = entry.path().parent_path().filename().string();
        const std::string name = entry.path().filename().string();
        if (folder.rfind("levels", 0) == 0 && name.rfind("level", 0) == 0 &&
            entry.path().extension() == ".json")
            levels.push_back(entry.path().string());
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

// The sample level other than the first (measured on its own) whose frames hold the most objects
// and walking workers (who stand on the grid as objects while they walk), over as many frames as
// a benchmark's run, chosen once.
const std::string& BusiestLevel() {
    static const std::string busiest = [] {
        StartCountingRenderer();
        std::string path;
        double most = -1.0;
        for (const std::string& level : SampleLevels()) {
            if (level == kFirstLevel) continue;
            WalkingLevel walking(level, false);
            long sum = 0;
            for (int frame = 0; frame < FramesPerRun(); ++frame) {
                walking.Order();
                walking.Level().Frame();
                sum += walking.Level().Objects();
            }
            const double mean = static_cast<double>(sum) / FramesPerRun();
            if (mean > most) {
                most = mean;
                path = level;
            }
        }
        std::printf("busiest sample level: %s, %.1f objects and walking workers a frame\n", path.c_str(),
                    most);
        return path;
    }();
    return busiest;
}

constexpr int kCountedFrames = 10;

// One frame's draws in order, to see which textures are bound again: each draw's texture (its
// number and size), blend factors, triangles and the back-buffer rectangle they cover. Each
// texture's colours are written into the folder as a PPM file, to see what an atlas page holds.
void PrintDrawList(const std::string& name, const bench::Scene& scene, const std::string& folder) {
    std::printf("draw list of %s: %zu draws, %zu textures\n", name.c_str(), scene.draws.size(),
                scene.textures.size());
    for (size_t t = 0; t < scene.textures.size(); ++t) {
        const bench::SceneTexture& texture = scene.textures[t];
        const std::string path = folder + "/" + name + "_texture_" + std::to_string(t) + ".ppm";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) continue;
        std::fprintf(file, "P6 %d %d 255\n", texture.width, texture.height);
        for (size_t i = 0; i + 3 < texture.pixels.size(); i += 4) std::fwrite(&texture.pixels[i], 1, 3, file);
        std::fclose(file);
    }
    for (size_t d = 0; d < scene.draws.size(); ++d) {
        const bench::SceneDraw& draw = scene.draws[d];
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        for (size_t v = 0; v < draw.triangles.size(); ++v) {
            const bench::SceneVertex& at = draw.triangles[v];
            x1 = v == 0 ? at.x : std::min(x1, at.x), y1 = v == 0 ? at.y : std::min(y1, at.y);
            x2 = v == 0 ? at.x : std::max(x2, at.x), y2 = v == 0 ? at.y : std::max(y2, at.y);
        }
        const int t = draw.texture;
        std::printf("%3zu texture %2d (%4d x %4d) blend %u/%u triangles %4zu in %6.0f %6.0f - %6.0f %6.0f\n",
                    d, t, t >= 0 ? scene.textures[t].width : 0, t >= 0 ? scene.textures[t].height : 0,
                    draw.sourceBlend, draw.destinationBlend, draw.triangles.size() / 3, x1, y1, x2, y2);
    }
}

// The mean tally of a benchmark's frames, printed once it has run.
std::map<std::string, bench::FrameTally> tallies;

// Frames of play before the steady figures: the level's opening (its first orders, the weather
// and the tooltip of the first look) is over by then.
int SteadyWarmUpFrames() {
    return std::getenv("WAYFORGE_BENCH_SMOKE") != nullptr ? 10 : 900;
}

// The level of a steady figure, opened and played past its opening once per process; each
// repetition goes on from where the one before left it.
WalkingLevel& SteadyLevel(const std::string& path) {
    static std::map<std::string, std::unique_ptr<WalkingLevel>> levels;
    std::unique_ptr<WalkingLevel>& level = levels[path];
    if (!level) {
        level = std::make_unique<WalkingLevel>(path, true);
        for (int frame = 0; frame < SteadyWarmUpFrames(); ++frame) {
            level->Order();
            level->Level().Frame();
        }
    }
    return *level;
}

// One repetition's frames of a level: opened afresh (its first seconds), or in steady play.
void LevelFrame(benchmark::State& state, const std::string& name, const std::string& path, bool steady) {
    StartCountingRenderer();
    std::unique_ptr<WalkingLevel> opened = steady ? nullptr : std::make_unique<WalkingLevel>(path, false);
    WalkingLevel& walking = steady ? SteadyLevel(path) : *opened;
    bench::CountingDevice* device = bench::CurrentCountingDevice();
    if (!device) std::abort();
    device->SetCounting(false);
    for (auto _ : state) {
        walking.Order();
        walking.Level().Submit();
        bench::EndFrameUntimed(state);
    }
    // The same frames go on, counted, after the timed ones.
    device->SetCounting(true);
    bench::FrameTally sum;
    for (int frame = 0; frame < kCountedFrames; ++frame) {
        walking.Order();
        walking.Level().Submit();
        grEndFrame();
        const bench::FrameTally& last = device->LastFrame();
        sum.drawCalls += last.drawCalls;
        sum.textures += last.textures;
        sum.textureChanges += last.textureChanges;
        sum.fragments += last.fragments;
    }
    const auto mean = [](double total) { return total / kCountedFrames; };
    if (const char* folder = std::getenv("WAYFORGE_DRAW_LIST")) {
        device->KeepNextScene();
        walking.Order();
        walking.Level().Submit();
        grEndFrame();
        PrintDrawList(name, device->KeptScene(), folder);
    }
    state.counters["playing"] = walking.Level().Screen().state_ == GameScreen::Playing;
    state.counters["objects"] = walking.Level().Objects();
    state.counters["walking"] = static_cast<double>(walking.Level().Screen().units_.size());
    state.counters["orders"] = walking.Given();
    state.counters["draw_calls"] = mean(sum.drawCalls);
    state.counters["textures"] = mean(sum.textures);
    state.counters["texture_changes"] = mean(sum.textureChanges);
    state.counters["fragments"] = mean(sum.fragments);
    tallies[name] = {static_cast<int>(mean(sum.drawCalls) + 0.5), static_cast<int>(mean(sum.textures) + 0.5),
                     static_cast<int>(mean(sum.textureChanges) + 0.5), mean(sum.fragments)};
}

void FirstLevelFrame(benchmark::State& state) {
    LevelFrame(state, "FirstLevelFrame", kFirstLevel, false);
}

void BusiestSampleLevelFrame(benchmark::State& state) {
    LevelFrame(state, "BusiestSampleLevelFrame", BusiestLevel(), false);
}

void FirstLevelSteadyFrame(benchmark::State& state) {
    LevelFrame(state, "FirstLevelSteadyFrame", kFirstLevel, true);
}

void BusiestSampleLevelSteadyFrame(benchmark::State& state) {
    LevelFrame(state, "BusiestSampleLevelSteadyFrame", BusiestLevel(), true);
}

// Each sample level (the first only in a smoke run) with the pointer resting on the object of
// its solution's first order that glows under it, its tooltip shown: what one frame asks of the
// device.
void PrintHoveredLevels() {
    StartCountingRenderer();
    std::vector<std::string> levels = SampleLevels();
    if (std::getenv("WAYFORGE_BENCH_SMOKE") != nullptr) levels.resize(1);
    std::printf("\n%-40s %-24s %6s %9s   %s\n", "an object hovered, per frame", "object", "draws", "textures",
                "goal: draws <= textures + 2");
    for (const std::string& path : levels) {
        const std::vector<Deku2D::Vector2> orders = OrderPoints(path);
        bench::OpenLevel level(path);
        // The first order whose point an object glows under (the others press the HUD).
        for (const Deku2D::Vector2& point : orders) {
            bench::MovePointer(point);
            if (level.Screen().hovered_ && level.Screen().hovered_->IsHighlighted()) break;
        }
        // The tooltip fades in.
        for (int frame = 0; frame < 60; ++frame) level.Frame();
        bench::CountingDevice* device = bench::CurrentCountingDevice();
        device->SetCounting(true);
        const bool listed = std::getenv("WAYFORGE_DRAW_LIST") != nullptr;
        if (listed) device->KeepNextScene();
        level.Submit();
        grEndFrame();
        const bench::FrameTally tally = device->LastFrame();
        device->SetCounting(false);
        const GameScreen& screen = level.Screen();
        const std::string object = screen.hovered_ ? screen.hovered_->UniqueName : "none";
        std::printf("%-40s %-24s %6d %9d   %s\n", path.c_str(), object.c_str(), tally.drawCalls,
                    tally.textures, tally.drawCalls <= tally.textures + 2 ? "met" : "NOT MET");
        if (listed)
            PrintDrawList(std::filesystem::path(path).stem().string(), device->KeptScene(),
                          std::getenv("WAYFORGE_DRAW_LIST"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::pair<const char*, void (*)(benchmark::State&)> figures[] = {
        {"FirstLevelFrame", FirstLevelFrame},
        {"BusiestSampleLevelFrame", BusiestSampleLevelFrame},
        {"FirstLevelSteadyFrame", FirstLevelSteadyFrame},
        {"BusiestSampleLevelSteadyFrame", BusiestSampleLevelSteadyFrame}};
    for (const auto& [name, figure] : figures)
        benchmark::RegisterBenchmark(name, figure)->Unit(benchmark::kMicrosecond)->Iterations(FramesPerRun());
    const int result =
        bench::RunBesideAnchors(argc, argv,
                                {{"FirstLevelFrame", "a 16.7 ms frame", 0.05, kFrameMicros},
                                 {"BusiestSampleLevelFrame", "a 16.7 ms frame", 0.05, kFrameMicros},
                                 {"FirstLevelSteadyFrame", "a 16.7 ms frame", 0.05, kFrameMicros},
                                 {"BusiestSampleLevelSteadyFrame", "a 16.7 ms frame", 0.05, kFrameMicros}},
                                bench::Interleaving::InOrder);
    std::printf("\n%-34s %8s %8s %16s %12s   %s\n", "per frame", "draws", "textures", "texture changes",
                "fragments", "goal: draws <= textures + 2");
    for (const auto& [name, tally] : tallies)
        std::printf("%-34s %8d %8d %16d %12.0f   %s\n", name.c_str(), tally.drawCalls, tally.textures,
                    tally.textureChanges, tally.fragments,
                    tally.drawCalls <= tally.textures + 2 ? "met" : "NOT MET");
    PrintHoveredLevels();
    return result;
}
