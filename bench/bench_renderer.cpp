// CPU cost of submitting 5,000 textured quads in one frame through the renderer and the batcher,
// on the offscreen OpenGL context, and the number of draw calls the batcher needed.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/media/render/renderer_state.h"
#include "engine/media/texture/base_texture.h"
#include "engine/platform/window/window.h"

namespace {

constexpr int kQuads = 5000;

struct Scene {
    platform::WindowHandle window = nullptr;
    CBaseTexture* textures[2] = {};

    Scene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (platform::VideoInit()) window = platform::CreateMainWindow("bench", false, nullptr);
        if (!window) std::abort();
        platform::MoveWindow(window, 0, 0, 1366, 768);
        if (grInit(1366, 768, 32, 0, 1, window) != 0) std::abort();
        for (CBaseTexture*& texture : textures) {
            std::unique_ptr<platform::gpu::Texture> surface;
            grCreateTexture(64, 64, fmtRGBA, 1, surface);
            texture = new CBaseTexture(64, 64, fmtRGBA);
            texture->SetSurface(std::move(surface), 0);
        }
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void submitQuads(benchmark::State& state, int textureKinds) {
    Scene& s = scene();
    for (auto _ : state) {
        if (!grBeginFrame()) state.SkipWithError("no frame");
        for (int i = 0; i < kQuads; ++i) {
            sVertexArrayTemplate<sVertexXYZDST2> quad(4);
            const float x = static_cast<float>(i % 100) * 13, y = static_cast<float>(i / 100) * 15;
            for (int v = 0; v < 4; ++v) {
                const float u = float(v & 1), t = float(v >> 1);
                quad[v] = {x + 32 * u, y + 32 * t, 0, 0xFFFFFFFF, 0, u, t, 0, 0};
            }
            grRenderVertexArray(quad, QZEngine::Graph::kPrimitiveQuads, 1, kTextDrawState,
                                s.textures[i % textureKinds], nullptr);
        }
        grFlush();
        state.PauseTiming();
        state.counters["draw_calls"] = grGetStats().drawCalls;
        grEndFrame();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}

void BM_FiveThousandQuadsOneTexture(benchmark::State& state) {
    submitQuads(state, 1);
}
void BM_FiveThousandQuadsAlternatingTextures(benchmark::State& state) {
    submitQuads(state, 2);
}

BENCHMARK(BM_FiveThousandQuadsOneTexture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiveThousandQuadsAlternatingTextures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
