// The running program's CPU time per frame beside a bare OpenGL program drawing the same scene
// straight into a window of the same size, for two screens: the first screen the program shows,
// and the first sample level, its briefing pressed away. The program draws through a counting
// device that keeps one frame's scene (every draw's texture and triangles); the bare program
// draws that scene each frame, one draw per run of draws with one texture and blend. Each runs in
// a process of its own at the program's pace of 60 frames a second; a figure is the whole
// process's CPU time (every thread, the software renderer's too) over the measured frames after
// a warm-up, and the report gives the medians of five rounds in which the two take turns. Runs on
// the offscreen video driver unless SDL_VIDEODRIVER names another one (for example x11 under Xvfb).
// Usage: bench_frame_cost [assets folder]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/bare_gl.h"
#include "bench/counting_device.h"
#include "bench/open_level.h"
#include "engine/app/life_cycle.h"
#include "engine/core/app/app.h"
#include "engine/media/render/backend.h"
#include "src/shell/game_context.h"

namespace {

constexpr int kWarmUpFrames = 120;  // past the shader builds and the first frame-rate read-out
constexpr int kMeasuredFrames = 180;
constexpr int kRounds = 5;
constexpr auto kFramePeriod = std::chrono::microseconds(16667);

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// What a measured process sends back.
struct Measurement {
    double cpuSeconds = 0;
    double wallSeconds = 0;
    int frames = 0;
    int width = 0;  // the back buffer's pixels
    int height = 0;
    int draws = 0;  // draw calls of a frame

    double CpuPerFrame() const { return cpuSeconds / frames; }
};

// Counts the measured frames of a run.
class FrameClock {
public:
    // False once the measured frames are done.
    bool Tick() {
        ++frames_;
        if (frames_ == kWarmUpFrames) {
            cpu_ = ProcessCpuSeconds();
            wall_ = WallSeconds();
        }
        if (frames_ < kWarmUpFrames + kMeasuredFrames) return true;
        result_.cpuSeconds = ProcessCpuSeconds() - cpu_;
        result_.wallSeconds = WallSeconds() - wall_;
        result_.frames = kMeasuredFrames;
        return false;
    }
    Measurement& Result() { return result_; }

private:
    int frames_ = 0;
    double cpu_ = 0, wall_ = 0;
    Measurement result_;
};

// The game's own application object, keeping the scene of the first measured frame and closing
// the window after the measured frames.
class MeasuredGame : public GameContext {
public:
    explicit MeasuredGame(std::string scenePath) : scenePath_(std::move(scenePath)) {}

    bool OnFrame() override {
        const bool close = GameContext::OnFrame();
        if (platform::gpu::Device* device = grGetDevice()) {
            clock_.Result().width = device->BackBufferWidth();
            clock_.Result().height = device->BackBufferHeight();
        }
        bench::CountingDevice* counting = bench::CurrentCountingDevice();
        if (++frames_ == kWarmUpFrames && counting) counting->KeepNextScene();
        // A level's briefing is pressed away, a press a frame, once the level is up.
        auto* level = RootWindow && RootWindow->GetChildCount() > 0
                          ? dynamic_cast<GameScreen*>(RootWindow->GetChild(0))
                          : nullptr;
        if (level && frames_ > kFirstPress) bench::PressBriefing(*level);
        // True ends the program's loop.
        if (clock_.Tick() && !close) return false;
        if (counting) clock_.Result().draws = counting->LastFrame().drawCalls;
        if (!counting || !counting->KeptScene().Write(scenePath_)) {
            std::fprintf(stderr, "the program's scene was not kept\n");
            std::exit(1);
        }
        return true;
    }
    Measurement Result() { return clock_.Result(); }

private:
    static constexpr int kFirstPress = 30;
    std::string scenePath_;
    FrameClock clock_;
    int frames_ = 0;
};

Measurement RunProgram(const std::string& level, const std::string& scenePath) {
    static MeasuredGame game(scenePath);
    bench::UseCountingDevices();
    appQZEngineInit(QZENGINE_VERSION, &game);
    CommandLineLevelPath = level;
    appMain(nullptr, nullptr, "", 1, nullptr);
    return game.Result();
}

// The program's scene drawn by the bare program, each frame.
Measurement RunBare(const std::string& scenePath) {
    bench::Scene scene;
    if (!scene.Read(scenePath)) {
        std::fprintf(stderr, "cannot read the program's scene %s\n", scenePath.c_str());
        std::exit(1);
    }
    bench::BareGL bare(scene.width, scene.height);
    std::vector<GLuint> textures;
    for (const bench::SceneTexture& texture : scene.textures)
        textures.push_back(bare.LoadTexture(texture.width, texture.height, texture.pixels.data()));
    // Runs of draws with one texture and blend become one draw.
    std::vector<bench::SceneDraw> runs;
    for (const bench::SceneDraw& draw : scene.draws) {
        if (runs.empty() || runs.back().texture != draw.texture ||
            runs.back().sourceBlend != draw.sourceBlend ||
            runs.back().destinationBlend != draw.destinationBlend)
            runs.push_back({draw.texture, draw.sourceBlend, draw.destinationBlend, {}});
        runs.back().triangles.insert(runs.back().triangles.end(), draw.triangles.begin(),
                                     draw.triangles.end());
    }

    FrameClock clock;
    auto next = std::chrono::steady_clock::now();
    do {
        bare.Clear();
        for (const bench::SceneDraw& run : runs)
            bare.DrawTriangles(run.texture >= 0 ? textures[static_cast<size_t>(run.texture)] : 0,
                               run.triangles, run.sourceBlend, run.destinationBlend);
        bare.Present();
        next += kFramePeriod;
        std::this_thread::sleep_until(next);
    } while (clock.Tick());
    Measurement result = clock.Result();
    result.width = scene.width;
    result.height = scene.height;
    result.draws = static_cast<int>(runs.size());
    return result;
}

// Runs `measure` in a child process and reads its measurement back.
template <class Measure>
Measurement InChild(Measure measure) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) std::exit(1);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const Measurement result = measure();
        const bool sent = write(pipeEnds[1], &result, sizeof result) == sizeof result;
        _exit(sent ? 0 : 1);
    }
    close(pipeEnds[1]);
    Measurement result;
    const bool received = read(pipeEnds[0], &result, sizeof result) == sizeof result;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!received || result.frames == 0) {
        std::fprintf(stderr, "the measured process ended without a measurement\n");
        std::exit(1);
    }
    return result;
}

// The round with the median CPU time per frame.
Measurement Median(std::vector<Measurement> rounds) {
    std::sort(rounds.begin(), rounds.end(),
              [](const Measurement& a, const Measurement& b) { return a.CpuPerFrame() < b.CpuPerFrame(); });
    return rounds[rounds.size() / 2];
}

void Print(const char* name, const Measurement& m) {
    std::printf("%-8s %7.3f ms CPU per frame (%.0f%% of a core, %.1f frames a second, %d draws a frame)\n",
                name, m.CpuPerFrame() * 1e3, 100.0 * m.cpuSeconds / m.wallSeconds, m.frames / m.wallSeconds,
                m.draws);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string assets = std::filesystem::absolute(argc > 1 ? argv[1] : WAYFORGE_ASSETS).string();
    // The program's user folders and lock go to a folder of this run; message boxes never wait.
    char home[] = "/tmp/wayforge-frame-cost-XXXXXX";
    if (!mkdtemp(home)) return 1;
    for (const char* variable :
         {"HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        setenv(variable, home, 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("WAYFORGE_HEADLESS", "1", 1);

    // A smoke run (scripts/bench --smoke) only shows that both sides start and draw.
    const int rounds = std::getenv("WAYFORGE_BENCH_SMOKE") != nullptr ? 1 : kRounds;
    const std::string scenePath = std::string(home) + "/scene";
    const struct {
        const char* name;
        const char* level;  // empty: the program's first screen
        double goal;
    } screens[] = {{"the first screen", "", 0.0}, {"level1_01", "res/json/levels/level1_01.json", 1.3}};
    for (const auto& screen : screens) {
        std::vector<Measurement> programRounds, bareRounds;
        for (int round = 0; round < rounds; ++round) {
            programRounds.push_back(InChild([&] {
                std::filesystem::current_path(assets);
                return RunProgram(screen.level, scenePath);
            }));
            bareRounds.push_back(InChild([&] { return RunBare(scenePath); }));
        }
        const Measurement program = Median(programRounds), bare = Median(bareRounds);
        std::printf(
            "%s: frame cost on the %s video driver, %d x %d, medians of %d rounds of %d frames after %d\n",
            screen.name, std::getenv("SDL_VIDEODRIVER"), program.width, program.height, rounds,
            kMeasuredFrames, kWarmUpFrames);
        Print("program", program);
        Print("bare GL", bare);
        const double ratio = program.CpuPerFrame() / bare.CpuPerFrame();
        if (screen.goal > 0)
            std::printf("ratio %.2f (goal: at most %.2f, %s)\n\n", ratio, screen.goal,
                        ratio <= screen.goal ? "met" : "NOT MET");
        else
            std::printf("ratio %.2f\n\n", ratio);
    }
    std::filesystem::remove_all(home);
    return 0;
}
