// The running program's CPU time per frame beside a bare OpenGL program drawing the same scene
// straight into a window of the same size, for two screens: the first screen the program shows
// (the splash), and the first sample level playing, its briefing pressed away and the tutorial
// off (its box is no part of the level's scene). The program draws through a counting device
// that keeps one frame's scene (every draw's texture and triangles) just before the measured
// frames; the bare program draws that scene each frame, one draw per run of draws with one
// texture and blend. Each runs in a process of its own at the program's pace of 60 frames a
// second; a figure is the whole process's CPU time (every thread, the software renderer's too)
// over the measured frames, which start after a warm-up once the named screen is current and
// stop when it is left (a slow machine's splash may end first), and the report gives the medians
// of five rounds in which the two take turns, and the screen each measured frame drew. Runs on
// the offscreen video driver unless SDL_VIDEODRIVER names another one (for example x11 under Xvfb).
// Usage: bench_frame_cost [assets folder]
#include <cxxabi.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "bench/bare_gl.h"
#include "bench/counting_device.h"
#include "bench/open_level.h"
#include "engine/app/life_cycle.h"
#include "engine/core/app/app.h"
#include "engine/media/render/backend.h"
#include "src/shell/game_context.h"
#include "src/shell/tutorial_manager.h"

namespace {

constexpr int kWarmUpFrames = 120;  // past the shader builds and the first frame-rate read-out
constexpr int kKeptBefore = 10;     // the scene is kept this many frames before the measured ones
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

// What a measured process sends back (as bytes through a pipe).
struct Measurement {
    double cpuSeconds = 0;
    double wallSeconds = 0;
    int frames = 0;
    int width = 0;  // the back buffer's pixels
    int height = 0;
    int draws = 0;        // draw calls of a frame
    char drew[64] = {};   // the screen every measured frame drew
    char after[64] = {};  // the screen the program went on to, where it left the measured one

    double CpuPerFrame() const { return cpuSeconds / frames; }
};

void Name(char (&field)[64], const std::string& name) {
    std::snprintf(field, sizeof field, "%s", name.c_str());
}

// Counts the measured frames of a run: from the first frame past the warm-up that draws the
// named screen, until that screen is left or the measured frames are done. A frame that draws
// another screen is not counted.
class FrameClock {
public:
    // After each frame, with whether it drew the named screen and may start the measuring;
    // false once the measuring is over.
    bool Tick(bool named, bool mayStart = true) {
        ++frames_;
        const double cpu = ProcessCpuSeconds(), wall = WallSeconds();
        if (!measuring_) {
            measuring_ = named && mayStart && frames_ >= kWarmUpFrames;
            cpu_ = cpu, wall_ = wall;
            return true;
        }
        if (!named) return false;
        result_.cpuSeconds = cpu - cpu_;
        result_.wallSeconds = wall - wall_;
        return ++result_.frames < kMeasuredFrames;
    }
    int Frames() const { return frames_; }
    bool Measuring() const { return measuring_; }
    Measurement& Result() { return result_; }

private:
    int frames_ = 0;
    bool measuring_ = false;
    double cpu_ = 0, wall_ = 0;
    Measurement result_;
};

// The screen the program draws: the type of the root's window, and of the level whether it
// plays or shows its briefing.
std::string ScreenShown() {
    if (!RootWindow || RootWindow->GetChildCount() == 0) return "no screen";
    auto* screen = RootWindow->GetChild(0);
    if (auto* level = dynamic_cast<GameScreen*>(screen))
        return level->state_ == GameScreen::Playing ? "GameScreen playing" : "GameScreen starting";
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(*screen).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 ? name.get() : typeid(*screen).name();
}

// The game's own application object, keeping the scene of a frame of the named screen just
// before the measured ones and closing the window after them.
class MeasuredGame : public GameContext {
public:
    MeasuredGame(std::string screen, std::string scenePath)
        : screen_(std::move(screen)), scenePath_(std::move(scenePath)) {}

    bool OnFrame() override {
        const bool close = GameContext::OnFrame();
        if (platform::gpu::Device* device = grGetDevice()) {
            clock_.Result().width = device->BackBufferWidth();
            clock_.Result().height = device->BackBufferHeight();
        }
        const std::string shown = ScreenShown();
        const bool named = shown == screen_;
        // A frame of the named screen before the measured ones is counted and its scene kept;
        // counting costs time.
        bench::CountingDevice* counting = bench::CurrentCountingDevice();
        if (counting && kept_ < 0 && named && clock_.Frames() + 1 >= kWarmUpFrames - kKeptBefore) {
            kept_ = clock_.Frames() + 1;
            counting->KeepNextScene();
        }
        if (counting) counting->SetCounting(kept_ >= 0 && clock_.Frames() < kept_ + 2);
        // A level's briefing is pressed away, a press a frame, once the level is up.
        auto* level = RootWindow && RootWindow->GetChildCount() > 0
                          ? dynamic_cast<GameScreen*>(RootWindow->GetChild(0))
                          : nullptr;
        if (level && clock_.Frames() > kFirstPress) bench::PressBriefing(*level);
        // A screen left (or never reached) before its measured frames cannot be measured.
        seen_ = seen_ || named;
        if (!clock_.Measuring() && !named && (seen_ || clock_.Frames() > kGiveUpFrames)) {
            std::fprintf(stderr, "%s went on to %s after %d frames, before the measured ones\n",
                         screen_.c_str(), shown.c_str(), clock_.Frames());
            std::exit(1);
        }
        // True ends the program's loop; the measuring starts once the kept scene's counting is over.
        if (clock_.Tick(named, kept_ >= 0 && clock_.Frames() >= kept_ + kKeptBefore) && !close) return false;
        Name(clock_.Result().drew, screen_);
        if (!named) Name(clock_.Result().after, shown);
        if (counting) clock_.Result().draws = counting->LastFrame().drawCalls;
        if (!counting || !counting->KeptScene().Write(scenePath_)) {
            std::fprintf(stderr, "the program's scene of %s was not kept\n", screen_.c_str());
            std::exit(1);
        }
        return true;
    }
    Measurement Result() { return clock_.Result(); }

private:
    static constexpr int kFirstPress = 30;
    static constexpr int kGiveUpFrames = 60 * 60;
    std::string screen_;
    std::string scenePath_;
    FrameClock clock_;
    int kept_ = -1;  // the frame whose scene is kept
    bool seen_ = false;
};

Measurement RunProgram(const std::string& level, const std::string& screen, const std::string& scenePath) {
    static MeasuredGame game(screen, scenePath);
    bench::UseCountingDevices();
    appQZEngineInit(QZENGINE_VERSION, &game);
    CommandLineLevelPath = level;
    tutorialEnabled = false;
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
    Name(clock.Result().drew, "the program's scene");
    auto next = std::chrono::steady_clock::now();
    do {
        bare.Clear();
        for (const bench::SceneDraw& run : runs)
            bare.DrawTriangles(run.texture >= 0 ? textures[static_cast<size_t>(run.texture)] : 0,
                               run.triangles, run.sourceBlend, run.destinationBlend);
        bare.Present();
        next += kFramePeriod;
        std::this_thread::sleep_until(next);
    } while (clock.Tick(true));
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
    std::printf("         its %d measured frames each drew %s%s%s\n", m.frames, m.drew,
                m.after[0] ? ", until the program went on to " : "", m.after);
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
        const char* level;   // empty: the program's first screen
        const char* screen;  // what the measured frames draw
        double goal;
    } screens[] = {{"the first screen", "", "SplashScreen", 0.0},
                   {"level1_01", "res/json/levels/level1_01.json", "GameScreen playing", 1.3}};
    for (const auto& screen : screens) {
        std::vector<Measurement> programRounds, bareRounds;
        for (int round = 0; round < rounds; ++round) {
            programRounds.push_back(InChild([&] {
                std::filesystem::current_path(assets);
                return RunProgram(screen.level, screen.screen, scenePath);
            }));
            bareRounds.push_back(InChild([&] { return RunBare(scenePath); }));
        }
        const Measurement program = Median(programRounds), bare = Median(bareRounds);
        std::printf(
            "%s: frame cost on the %s video driver, %d x %d, medians of %d rounds of up to %d frames of %s "
            "after %d\n",
            screen.name, std::getenv("SDL_VIDEODRIVER"), program.width, program.height, rounds,
            kMeasuredFrames, screen.screen, kWarmUpFrames);
        Print("program", program);
        Print("bare GL", bare);
        const double ratio = program.CpuPerFrame() / bare.CpuPerFrame();
        if (screen.goal > 0)
            std::printf("ratio %.2f (goal: at most %.2f, %s)\n\n", ratio, screen.goal,
                        ratio <= screen.goal ? "met" : "NOT MET");
        else
            std::printf("ratio %.2f\n\n", ratio);
        std::fflush(stdout);  // before the next children, which would inherit what is unwritten
    }
    std::filesystem::remove_all(home);
    return 0;
}
