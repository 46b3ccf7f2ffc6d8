// Decoding PNG (our reader over libdeflate) and JPEG (libjpeg) files with our image classes beside
// stb_image on the same bytes: a synthetic picture, the game's own pictures one by one and all of
// them together; and uploading a decoded image into a 1024 x 1024 texture on the offscreen OpenGL
// context.
#include <benchmark/benchmark.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/anchor_report.h"
#include "engine/media/image/jpg_image.h"
#include "engine/media/image/png_image.h"
#include "engine/media/render/renderer.h"
#include "engine/media/sprite/image_source.h"
#include "engine/media/texture/texture_pot.h"
#include "engine/platform/window/window.h"

namespace {

constexpr int kSide = 1024;

// A picture with smooth areas and noise, so that the file is neither trivial nor incompressible,
// written as the image class writes it.
template <class Image>
std::string PictureFile() {
    std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4);
    uint32_t noise = 12345;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            noise = noise * 1103515245u + 12345u;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * kSide + x) * 4];
            p[0] = static_cast<uint8_t>(x / 4), p[1] = static_cast<uint8_t>(y / 4);
            p[2] = static_cast<uint8_t>((noise >> 16) & 0x3F), p[3] = static_cast<uint8_t>(255 - (x ^ y) / 8);
        }
    }
    Image image;
    image.Create(kSide, kSide, pixels.data(), 4, kSide * 4, 8, 0, 8, 8, 8, 16, 8, 24);
    std::ostringstream out(std::ios::binary);
    if (image.save(out) != 0) std::abort();
    return std::move(out).str();
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (text.str().empty()) std::abort();
    return std::move(text).str();
}

std::vector<std::string> AssetFile(const char* path) {
    return {FileText(std::string(WAYFORGE_ASSETS "/") + path)};
}

// Every PNG file of the game's data, in a fixed order.
std::vector<std::string> GamePictures() {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(WAYFORGE_ASSETS))
        if (entry.path().extension() == ".png") paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> files;
    for (const auto& path : paths) files.push_back(FileText(path));
    return files;
}

template <class Image>
void Decode(benchmark::State& state, const std::vector<std::string>& files) {
    for (auto _ : state) {
        for (const std::string& file : files) {
            Image image;
            if (image.LoadFromMemory(file.data(), static_cast<int>(file.size())) != 0)
                state.SkipWithError("decode");
            benchmark::DoNotOptimize(image.GetPixels());
        }
    }
}

void DecodeWithStbImage(benchmark::State& state, const std::vector<std::string>& files) {
    for (auto _ : state) {
        for (const std::string& file : files) {
            int width = 0, height = 0, components = 0;
            stbi_uc* pixels =
                stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()),
                                      static_cast<int>(file.size()), &width, &height, &components, 0);
            if (pixels == nullptr) state.SkipWithError("decode");
            benchmark::DoNotOptimize(pixels);
            stbi_image_free(pixels);
        }
    }
}

// Registers our decoder and stb_image on the files and names the pair.
template <class Image>
bench::AnchorPair RegisterPair(const std::string& name, const std::vector<std::string>& files,
                               double goal = 1.2) {
    benchmark::RegisterBenchmark(("Decode/" + name).c_str(), Decode<Image>, files)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("StbImage/" + name).c_str(), DecodeWithStbImage, files)
        ->Unit(benchmark::kMillisecond);
    return {"Decode/" + name, "StbImage/" + name, goal};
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
        const std::string file = PictureFile<cPNGImage>();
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

BENCHMARK(UploadToTexture)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const std::vector<bench::AnchorPair> pairs = {
        RegisterPair<cPNGImage>("png_picture", {PictureFile<cPNGImage>()}),
        RegisterPair<cPNGImage>("png_game_pictures", GamePictures()),
        RegisterPair<cPNGImage>("png_wnd_darkening", AssetFile("res/images/interface/wnd_darkening.png")),
        RegisterPair<cPNGImage>("png_menu_background", AssetFile("res/images/interface/menu_background.png")),
        RegisterPair<cPNGImage>("png_panorama", AssetFile("res/gfx/sample/panorama.png")),
        RegisterPair<cJPGImage>("jpeg_picture", {PictureFile<cJPGImage>()}, 1.0),
    };
    return bench::RunBesideAnchors(argc, argv, pairs);
}
