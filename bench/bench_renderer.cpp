// CPU cost of a frame of 5,000 textured quads through the renderer and the batcher on the
// offscreen OpenGL context, with the draw calls the batcher needed, beside its anchor: a bare
// OpenGL program drawing the same quads in one draw from one buffer. Every frame is presented and
// finished inside the loop, outside the timed part.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstdlib>
#include <vector>

#include "bench/anchor_report.h"
#include "bench/bare_gl.h"
#include "engine/media/render/renderer_state.h"
#include "engine/media/texture/base_texture.h"
#include "engine/platform/window/window.h"

namespace {

constexpr int kQuads = 5000;
constexpr int kWidth = 1366, kHeight = 768;
constexpr int kSide = 32;

// Quad i of the scene: 32 x 32 pixels on a grid of 13 by 15.
float QuadX(int i) {
    return static_cast<float>(i % 100) * 13;
}
float QuadY(int i) {
    return static_cast<float>(i / 100) * 15;
}

struct RendererScene {
    platform::WindowHandle window = nullptr;
    CBaseTexture* textures[2] = {};

    RendererScene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (platform::VideoInit()) window = platform::CreateMainWindow("bench", false, nullptr);
        if (!window) std::abort();
        platform::MoveWindow(window, 0, 0, kWidth, kHeight);
        if (grInit(kWidth, kHeight, 32, 0, 1, window) != 0) std::abort();
        for (CBaseTexture*& texture : textures) {
            std::unique_ptr<platform::gpu::Texture> surface;
            grCreateTexture(64, 64, fmtRGBA, 1, surface);
            texture = new CBaseTexture(64, 64, fmtRGBA);
            texture->SetSurface(std::move(surface), 0);
        }
    }
};

RendererScene& rendererScene() {
    static RendererScene s;
    return s;
}

// Every thread's CPU time, the software renderer's rasteriser threads included.
double processCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The whole frame's CPU time (submission, present and finish) as a counter averaged per frame.
class WholeFrameCost {
public:
    void Start() { start_ = processCpuMilliseconds(); }
    void Stop() { total_ += processCpuMilliseconds() - start_; }
    benchmark::Counter Counter() const {
        return benchmark::Counter(total_, benchmark::Counter::kAvgIterations);
    }

private:
    double start_ = 0, total_ = 0;
};

void submitQuads(const RendererScene& s, int textureKinds) {
    if (!grBeginFrame()) std::abort();
    for (int i = 0; i < kQuads; ++i) {
        sVertexArrayTemplate<sVertexXYZDST2> quad(4);
        for (int v = 0; v < 4; ++v) {
            const float u = float(v & 1), t = float(v >> 1);
            quad[v] = {QuadX(i) + kSide * u, QuadY(i) + kSide * t, 0, 0xFFFFFFFF, 0, u, t, 0, 0};
        }
        grRenderVertexArray(quad, QZEngine::Graph::kPrimitiveQuads, 1, kTextDrawState,
                            s.textures[i % textureKinds], nullptr);
    }
    grFlush();
}

void finishFrame() {
    grEndFrame();
    glFinish();
}

void rendererFrames(benchmark::State& state, int textureKinds) {
    const RendererScene& s = rendererScene();
    submitQuads(s, textureKinds);  // the programs the frame uses are built before the timing
    finishFrame();
    WholeFrameCost frameCost;
    for (auto _ : state) {
        frameCost.Start();
        submitQuads(s, textureKinds);
        state.PauseTiming();
        finishFrame();
        frameCost.Stop();
        state.counters["draw_calls"] = grGetStats().drawCalls;
        state.ResumeTiming();
    }
    state.counters["frame_ms"] = frameCost.Counter();
    state.SetItemsProcessed(state.iterations() * kQuads);
}

void BM_FiveThousandQuadsOneTexture(benchmark::State& state) {
    rendererFrames(state, 1);
}
void BM_FiveThousandQuadsAlternatingTextures(benchmark::State& state) {
    rendererFrames(state, 2);
}

// The anchor makes its own context current: it runs after the renderer's benchmarks.
void BM_FiveThousandQuadsBareOneDraw(benchmark::State& state) {
    static bench::BareGL bare(kWidth, kHeight);
    static const std::vector<uint8_t> blank(64 * 64 * 4, 0);
    static const GLuint texture = bare.LoadTexture(64, 64, blank.data());
    bare.MakeCurrent();
    std::vector<bench::BareQuad> quads(kQuads);
    const auto frame = [&] {
        bare.Clear();
        for (int i = 0; i < kQuads; ++i)
            quads[i] = {QuadX(i), QuadY(i), kSide, kSide, 0, 0, 1, 1, 0xFFFFFFFF};
        bare.Draw(texture, quads);
    };
    frame();
    bare.Present();
    WholeFrameCost frameCost;
    for (auto _ : state) {
        frameCost.Start();
        frame();
        state.PauseTiming();
        bare.Present();
        frameCost.Stop();
        state.counters["draw_calls"] = 1;
        state.ResumeTiming();
    }
    state.counters["frame_ms"] = frameCost.Counter();
    state.SetItemsProcessed(state.iterations() * kQuads);
}

// The whole process's CPU: the software renderer rasterises on threads of its own.
void processTime(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
}

BENCHMARK(BM_FiveThousandQuadsOneTexture)->Apply(processTime);
BENCHMARK(BM_FiveThousandQuadsAlternatingTextures)->Apply(processTime);
BENCHMARK(BM_FiveThousandQuadsBareOneDraw)->Apply(processTime);

}  // namespace

int main(int argc, char** argv) {
    // The software renderer takes its bin memory in 64 KB blocks every frame and frees them at the
    // frame's end. Whether glibc's adaptive trimming then gives them back to the system, to be
    // faulted in again the next frame, depends on what the process happened to free before; a
    // fixed threshold gives the renderer and its anchor the same allocator.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // The renderer and the bare program take turns on one GL context, each setting it up when
    // its benchmark starts: shuffled repetitions would draw with the other's state.
    return bench::RunBesideAnchors(
        argc, argv, {{"BM_FiveThousandQuadsOneTexture", "BM_FiveThousandQuadsBareOneDraw", 1.3}},
        bench::Interleaving::InOrder);
}
