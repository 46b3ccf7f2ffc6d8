// The running program's CPU time per frame beside a bare OpenGL program drawing the same scenes
// straight into a window of the same size, for two screens: the first screen the program shows
// (the splash), and the first sample level playing, its briefing pressed away and the tutorial
// off (its box is no part of the level's scene). A recording run of the program draws through a
// counting device that keeps the scene of each measured frame (every draw's texture and
// triangles); the bare program replays those frames in turn, one draw per run of draws with one
// texture and blend: every draw, and only the draws that change a pixel (found once by drawing
// each frame draw by draw and comparing the pixels under each). Each runs in a process of its
// own at the program's pace of 60 frames a second; a figure is the whole process's CPU time
// (every thread, the software renderer's too) over the measured frames, which start after a
// warm-up once the named screen is current and stop when it is left (a slow machine's splash may
// end first), and the report gives the medians of five rounds in which the three take turns,
// and the screen each measured frame drew. Runs on the offscreen video driver unless
// SDL_VIDEODRIVER names another one (for example x11 under Xvfb).
// Usage: bench_frame_cost [assets folder]
#include <cxxabi.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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

// A smoke run (scripts/bench --smoke) only shows that every side starts and draws.
bool Smoke() {
    return std::getenv("WAYFORGE_BENCH_SMOKE") != nullptr;
}

int MeasuredFrames() {
    return Smoke() ? 10 : 180;
}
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
    // After each frame, with whether it drew the named screen; false once the measuring is over.
    bool Tick(bool named) {
        ++frames_;
        const double cpu = ProcessCpuSeconds(), wall = WallSeconds();
        if (!measuring_) {
            measuring_ = named && frames_ >= kWarmUpFrames;
            cpu_ = cpu, wall_ = wall;
            return true;
        }
        if (!named) return false;
        result_.cpuSeconds = cpu - cpu_;
        result_.wallSeconds = wall - wall_;
        return ++result_.frames < MeasuredFrames();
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

// The game's own application object. Recording, it keeps the scenes of the measured frames
// (counting costs time, so a recording run is not measured); measuring, it counts nothing. It
// closes the window after the measured frames.
class MeasuredGame : public GameContext {
public:
    MeasuredGame(std::string screen, std::string seriesPath, bool record)
        : screen_(std::move(screen)), seriesPath_(std::move(seriesPath)), record_(record) {}

    bool OnFrame() override {
        const bool close = GameContext::OnFrame();
        if (platform::gpu::Device* device = grGetDevice()) {
            clock_.Result().width = device->BackBufferWidth();
            clock_.Result().height = device->BackBufferHeight();
        }
        const std::string shown = ScreenShown();
        const bool named = shown == screen_;
        bench::CountingDevice* counting = bench::CurrentCountingDevice();
        if (counting) counting->SetCounting(record_);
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
        const bool measuring = clock_.Measuring();
        // True ends the program's loop.
        const bool goesOn = clock_.Tick(named);
        if (record_ && counting && !measuring && clock_.Measuring()) counting->KeepScenes(MeasuredFrames());
        if (goesOn && !close) return false;
        Name(clock_.Result().drew, screen_);
        if (!named) Name(clock_.Result().after, shown);
        if (!record_) return true;
        const bench::SceneSeries& series = counting ? counting->KeptSeries() : bench::SceneSeries{};
        clock_.Result().draws = series.frames.empty() ? 0 : static_cast<int>(series.frames[0].size());
        if (series.frames.empty() || !series.Write(seriesPath_)) {
            std::fprintf(stderr, "the program's scenes of %s were not kept\n", screen_.c_str());
            std::exit(1);
        }
        return true;
    }
    Measurement Result() { return clock_.Result(); }

private:
    static constexpr int kFirstPress = 30;
    static constexpr int kGiveUpFrames = 60 * 60;
    std::string screen_;
    std::string seriesPath_;
    bool record_;
    FrameClock clock_;
    bool seen_ = false;
};

Measurement RunProgram(const std::string& level, const std::string& screen, const std::string& seriesPath,
                       bool record) {
    static MeasuredGame game(screen, seriesPath, record);
    bench::UseCountingDevices();
    appQZEngineInit(QZENGINE_VERSION, &game);
    CommandLineLevelPath = level;
    tutorialEnabled = false;
    appMain(nullptr, nullptr, "", 1, nullptr);
    return game.Result();
}

// Runs of draws with one texture and blend become one draw.
std::vector<bench::SceneDraw> Runs(const std::vector<bench::SceneDraw>& draws) {
    std::vector<bench::SceneDraw> runs;
    for (const bench::SceneDraw& draw : draws) {
        if (runs.empty() || runs.back().texture != draw.texture ||
            runs.back().sourceBlend != draw.sourceBlend ||
            runs.back().destinationBlend != draw.destinationBlend)
            runs.push_back({draw.texture, draw.sourceBlend, draw.destinationBlend, {}});
        runs.back().triangles.insert(runs.back().triangles.end(), draw.triangles.begin(),
                                     draw.triangles.end());
    }
    return runs;
}

std::vector<GLuint> LoadTextures(bench::BareGL& bare, const bench::SceneSeries& series) {
    std::vector<GLuint> textures;
    for (const bench::SceneTexture& texture : series.textures)
        textures.push_back(bare.LoadTexture(texture.width, texture.height, texture.pixels.data()));
    return textures;
}

void DrawRun(bench::BareGL& bare, const std::vector<GLuint>& textures, const bench::SceneDraw& run) {
    bare.DrawTriangles(run.texture >= 0 ? textures[static_cast<size_t>(run.texture)] : 0, run.triangles,
                       run.sourceBlend, run.destinationBlend);
}

// The series with only the draws that change a pixel of their frame: each frame is drawn draw by
// draw, and a draw that leaves the pixels under its triangles as they were is left out (what
// follows it then draws on the same pixels).
bench::SceneSeries PixelChangingDraws(const bench::SceneSeries& series) {
    bench::BareGL bare(series.width, series.height);
    const std::vector<GLuint> textures = LoadTextures(bare, series);
    bench::SceneSeries kept{series.width, series.height, series.textures, {}};
    std::vector<uint8_t> before, after;
    for (const std::vector<bench::SceneDraw>& frame : series.frames) {
        bare.Clear();
        kept.frames.emplace_back();
        for (const bench::SceneDraw& draw : frame) {
            float x1 = 1e9f, y1 = 1e9f, x2 = -1e9f, y2 = -1e9f;
            for (const bench::SceneVertex& at : draw.triangles)
                x1 = std::min(x1, at.x), y1 = std::min(y1, at.y), x2 = std::max(x2, at.x),
                y2 = std::max(y2, at.y);
            const int left = std::max(0, static_cast<int>(std::floor(x1)));
            const int top = std::max(0, static_cast<int>(std::floor(y1)));
            const int right = std::min(series.width, static_cast<int>(std::ceil(x2)));
            const int bottom = std::min(series.height, static_cast<int>(std::ceil(y2)));
            if (left >= right || top >= bottom) continue;
            bare.ReadPixels(left, top, right - left, bottom - top, before);
            DrawRun(bare, textures, draw);
            bare.ReadPixels(left, top, right - left, bottom - top, after);
            if (before != after) kept.frames.back().push_back(draw);
        }
    }
    return kept;
}

// The program's scenes drawn by the bare program, the kept frames in turn (from the first again
// when the measured frames outnumber them).
Measurement RunBare(const std::string& seriesPath) {
    bench::SceneSeries series;
    if (!series.Read(seriesPath) || series.frames.empty()) {
        std::fprintf(stderr, "cannot read the program's scenes %s\n", seriesPath.c_str());
        std::exit(1);
    }
    bench::BareGL bare(series.width, series.height);
    const std::vector<GLuint> textures = LoadTextures(bare, series);
    std::vector<std::vector<bench::SceneDraw>> frames;
    for (const std::vector<bench::SceneDraw>& frame : series.frames) frames.push_back(Runs(frame));

    FrameClock clock;
    Name(clock.Result().drew, "the program's scenes");
    auto next = std::chrono::steady_clock::now();
    size_t shown = 0;
    do {
        // The warm-up draws the first frame; the measured frames draw the kept ones in turn.
        const std::vector<bench::SceneDraw>& frame = frames[clock.Measuring() ? shown++ % frames.size() : 0];
        bare.Clear();
        for (const bench::SceneDraw& run : frame) DrawRun(bare, textures, run);
        bare.Present();
        next += kFramePeriod;
        std::this_thread::sleep_until(next);
    } while (clock.Tick(true));
    Measurement result = clock.Result();
    result.width = series.width;
    result.height = series.height;
    result.draws = static_cast<int>(frames[0].size());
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

    const int rounds = Smoke() ? 1 : kRounds;
    const std::string seriesPath = std::string(home) + "/scenes";
    const std::string changingPath = std::string(home) + "/changing";
    const struct {
        const char* name;
        const char* level;   // empty: the program's first screen
        const char* screen;  // what the measured frames draw
        double goal;         // beside the bare program of the draws that change a pixel
    } screens[] = {{"the first screen", "", "SplashScreen", 0.0},
                   {"level1_01", "res/json/levels/level1_01.json", "GameScreen playing", 1.2}};
    for (const auto& screen : screens) {
        // One recording run keeps the scenes of the measured frames for the bare program.
        const Measurement recorded = InChild([&] {
            std::filesystem::current_path(assets);
            return RunProgram(screen.level, screen.screen, seriesPath, true);
        });
        InChild([&] {
            bench::SceneSeries series;
            if (!series.Read(seriesPath) || !PixelChangingDraws(series).Write(changingPath)) std::exit(1);
            Measurement done;
            done.frames = 1;
            return done;
        });
        std::vector<Measurement> programRounds, bareRounds, changingRounds;
        for (int round = 0; round < rounds; ++round) {
            programRounds.push_back(InChild([&] {
                std::filesystem::current_path(assets);
                return RunProgram(screen.level, screen.screen, seriesPath, false);
            }));
            bareRounds.push_back(InChild([&] { return RunBare(seriesPath); }));
            changingRounds.push_back(InChild([&] { return RunBare(changingPath); }));
        }
        Measurement program = Median(programRounds);
        const Measurement bare = Median(bareRounds), changing = Median(changingRounds);
        program.draws = recorded.draws;
        std::printf(
            "%s: frame cost on the %s video driver, %d x %d, medians of %d rounds of up to %d frames of %s "
            "after %d; the bare program replays the %d frames the program drew\n",
            screen.name, std::getenv("SDL_VIDEODRIVER"), program.width, program.height, rounds,
            MeasuredFrames(), screen.screen, kWarmUpFrames, recorded.frames);
        Print("program", program);
        Print("bare GL", bare);
        Print("changing", changing);
        std::printf("ratio %.2f to every draw replayed\n", program.CpuPerFrame() / bare.CpuPerFrame());
        const double ratio = program.CpuPerFrame() / changing.CpuPerFrame();
        if (screen.goal > 0)
            std::printf("ratio %.2f to the draws that change a pixel (goal: at most %.2f, %s)\n\n", ratio,
                        screen.goal, ratio <= screen.goal ? "met" : "NOT MET");
        else
            std::printf("ratio %.2f to the draws that change a pixel\n\n", ratio);
        std::fflush(stdout);  // before the next children, which would inherit what is unwritten
    }
    std::filesystem::remove_all(home);
    return 0;
}
