// The running program's CPU time per frame beside a bare OpenGL program drawing the same scene
// (the sample sprite, the line of text and the frame-rate read-out) straight into a window of
// the same size. Each runs in a process of its own at the program's pace of 60 frames a second;
// a figure is the whole process's CPU time (every thread, the software renderer's too) over the
// measured frames after a warm-up, and the report gives the medians of five rounds in which the
// two take turns. Runs on the offscreen video driver unless SDL_VIDEODRIVER names another one
// (for example x11 under Xvfb).
// Usage: bench_frame_cost [assets folder]
#include <stb_image.h>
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

// The game's own application object, closing the window after the measured frames.
class MeasuredGame : public GameContext {
public:
    bool OnFrame() override {
        const bool close = GameContext::OnFrame();
        if (platform::gpu::Device* device = grGetDevice()) {
            clock_.Result().width = device->BackBufferWidth();
            clock_.Result().height = device->BackBufferHeight();
        }
        return !clock_.Tick() || close;
    }
    Measurement Result() { return clock_.Result(); }

private:
    FrameClock clock_;
};

Measurement RunProgram() {
    static MeasuredGame game;
    appQZEngineInit(QZENGINE_VERSION, &game);
    appMain(nullptr, nullptr, "", 1, nullptr);
    return game.Result();
}

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

Image LoadImage(const std::string& path) {
    Image image;
    int components = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &image.width, &image.height, &components, 4);
    if (!pixels) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(1);
    }
    image.pixels.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 4);
    stbi_image_free(pixels);
    return image;
}

// A line of glyph quads of the font page's first row, as wide and high as the text's glyphs.
std::vector<bench::BareQuad> TextLine(float x, float y, int glyphs, float glyphWidth, float glyphHeight) {
    std::vector<bench::BareQuad> quads;
    for (int i = 0; i < glyphs; ++i) {
        const float u = i * glyphWidth / 256.0f;
        quads.push_back({x + i * glyphWidth, y, glyphWidth, glyphHeight, u, 0, u + glyphWidth / 256.0f,
                         glyphHeight / 256.0f, 0xFFFFFFFF});
    }
    return quads;
}

// The program's frame drawn by the bare program: the coin's current frame at the centre, the
// text below it, and the two boxes and texts of the frame-rate read-out at the top left.
Measurement RunBare(const std::string& assets, int width, int height) {
    bench::BareGL bare(width, height);
    const Image coin = LoadImage(assets + "/res/gfx/sample/coin.png");
    const Image font = LoadImage(assets + "/res/fonts/10_white_0.png");
    const GLuint coinTexture = bare.LoadTexture(coin.width, coin.height, coin.pixels.data());
    const GLuint fontTexture = bare.LoadTexture(font.width, font.height, font.pixels.data());
    const uint8_t white[4] = {255, 255, 255, 255};
    const GLuint plain = bare.LoadTexture(1, 1, white);
    const float centreX = width / 2.0f, centreY = height / 2.0f, side = static_cast<float>(coin.width);
    const std::vector<bench::BareQuad> boxes = {{8, 8, 60, 16, 0, 0, 1, 1, 0xB4000000},
                                                {98, 8, 16, 16, 0, 0, 1, 1, 0xB4000000}};
    std::vector<bench::BareQuad> texts = TextLine(centreX - 32, centreY + 8, 8, 8, 20);
    for (const bench::BareQuad& glyph : TextLine(10, 10, 8, 7, 12)) texts.push_back(glyph);
    for (const bench::BareQuad& glyph : TextLine(100, 10, 2, 7, 12)) texts.push_back(glyph);

    FrameClock clock;
    auto next = std::chrono::steady_clock::now();
    int frame = 0;
    do {
        bare.Clear();
        const float v = static_cast<float>(frame++ % 4) * side / coin.height;
        bare.Draw(coinTexture, {{centreX - side / 2, centreY - side - 8, side, side, 0, v, 1,
                                 v + side / coin.height, 0xFFFFFFFF}});
        bare.Draw(fontTexture, texts);
        bare.Draw(plain, boxes);
        bare.Present();
        next += kFramePeriod;
        std::this_thread::sleep_until(next);
    } while (clock.Tick());
    Measurement result = clock.Result();
    result.width = width;
    result.height = height;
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
    std::printf("%-8s %7.3f ms CPU per frame (%.0f%% of a core, %.1f frames a second)\n", name,
                m.CpuPerFrame() * 1e3, 100.0 * m.cpuSeconds / m.wallSeconds, m.frames / m.wallSeconds);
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
    std::vector<Measurement> programRounds, bareRounds;
    for (int round = 0; round < rounds; ++round) {
        programRounds.push_back(InChild([&] {
            std::filesystem::current_path(assets);
            return RunProgram();
        }));
        const Measurement& last = programRounds.back();
        bareRounds.push_back(InChild([&] { return RunBare(assets, last.width, last.height); }));
    }
    std::filesystem::remove_all(home);
    const Measurement program = Median(programRounds), bare = Median(bareRounds);

    std::printf("frame cost on the %s video driver, %d x %d, medians of %d rounds of %d frames after %d\n",
                std::getenv("SDL_VIDEODRIVER"), program.width, program.height, rounds, kMeasuredFrames,
                kWarmUpFrames);
    Print("program", program);
    Print("bare GL", bare);
    std::printf("ratio %.2f (goal: at most 1.30)\n", program.CpuPerFrame() / bare.CpuPerFrame());
    return 0;
}
