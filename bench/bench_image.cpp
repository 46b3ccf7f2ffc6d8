// Decoding a 1024 x 1024 PNG with libpng (our decoder) beside stb_image, and uploading the
// decoded image into a 1024 x 1024 texture on the offscreen OpenGL context.
#include <benchmark/benchmark.h>
#include <stb_image.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/media/image/png_image.h"
#include "engine/media/render/renderer.h"
#include "engine/media/sprite/image_source.h"
#include "engine/media/texture/texture_pot.h"
#include "engine/platform/window/window.h"

namespace {

constexpr int kSide = 1024;

// A picture with smooth areas and noise, so that the file is neither trivial nor incompressible.
const std::string& PngFile() {
    static const std::string file = [] {
        std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4);
        uint32_t noise = 12345;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                noise = noise * 1103515245u + 12345u;
                uint8_t* p = &pixels[(static_cast<size_t>(y) * kSide + x) * 4];
                p[0] = static_cast<uint8_t>(x / 4), p[1] = static_cast<uint8_t>(y / 4);
                p[2] = static_cast<uint8_t>((noise >> 16) & 0x3F),
                p[3] = static_cast<uint8_t>(255 - (x ^ y) / 8);
            }
        }
        cPNGImage image;
        image.Create(kSide, kSide, pixels.data(), 4, kSide * 4, 8, 0, 8, 8, 8, 16, 8, 24);
        std::ostringstream out(std::ios::binary);
        if (image.save(out) != 0) std::abort();
        return std::move(out).str();
    }();
    return file;
}

void DecodeWithLibpng(benchmark::State& state) {
    const std::string& file = PngFile();
    for (auto _ : state) {
        cPNGImage image;
        if (image.LoadFromMemory(file.data(), static_cast<int>(file.size())) != 0)
            state.SkipWithError("decode");
        benchmark::DoNotOptimize(image.GetPixels());
    }
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}

void DecodeWithStbImage(benchmark::State& state) {
    const std::string& file = PngFile();
    for (auto _ : state) {
        int width = 0, height = 0, components = 0;
        stbi_uc* pixels =
            stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()),
                                  static_cast<int>(file.size()), &width, &height, &components, 0);
        if (pixels == nullptr) state.SkipWithError("decode");
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}

// The device, a texture and its decoded source, made once for every run of the benchmark.
struct UploadScene {
    CTexturePOT* texture = nullptr;
    sImageSource source{"bench.png", ""};

    UploadScene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!platform::VideoInit()) return;
        platform::WindowHandle window = platform::CreateMainWindow("bench", false, nullptr);
        if (window == nullptr || grInit(kSide, 768, 32, 0, 1, window) != 0) return;
        const std::string& file = PngFile();
        auto* image = new cPNGImage;
        image->LoadFromMemory(file.data(), static_cast<int>(file.size()));
        source.AddPart(image, nullptr);
        texture = grLoadTexturePOT(source, false, false);
    }
};

void UploadToTexture(benchmark::State& state) {
    static UploadScene scene;
    if (scene.texture == nullptr) {
        state.SkipWithError("no device or texture");
        return;
    }
    platform::gpu::Texture* surface = scene.texture->GetSurface();
    for (auto _ : state) {
        if (!scene.texture->Upload(scene.source)) state.SkipWithError("upload");
        // The device takes the level's pixels at the unlock: reading one back waits for it.
        int pitch = 0;
        benchmark::DoNotOptimize(surface->LockLevel(0, &pitch, platform::gpu::Lock::ReadOnly));
        surface->UnlockLevel(0);
    }
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}

}  // namespace

BENCHMARK(DecodeWithLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeWithStbImage)->Unit(benchmark::kMillisecond);
BENCHMARK(UploadToTexture)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
