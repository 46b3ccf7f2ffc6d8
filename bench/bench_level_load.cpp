// The sample level opened as a level named on the command line opens: the level screen made (its
// HUD and boxes) and its level loaded in one call, beside a plain program reading the same files
// with the libraries directly: every file the load opens (watched once with inotify, untimed),
// JSON parsed with RapidJSON, PNG pictures decoded with libpng and JPEG ones with libjpeg, any
// other file read whole.
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>
#include <rapidjson/document.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/anchor_report.h"
#include "bench/game_folder_renderer.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/level/game_screen.h"
#include "src/shell/game_context.h"

namespace {

// Times one full level load against plain decoding of the files that load touches. Both benchmarks
// go through a one-time setup that moves the process into the asset folder, on which the relative
// paths here depend. The plain side first opens the level twice, once to warm up and once under
// watch, and keeps the resulting file list for its timed passes. The level side builds and loads a
// screen in timed code and tears it down with the clock paused.
constexpr const char* kSampleLevel = "res/json/levels/level1_01.json";

// The static's initialiser runs once however many benchmarks call this. An SDL_VIDEODRIVER already
// in the environment wins, because setenv is told not to overwrite.
void SharedGameFolder() {
    static const bool started = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::filesystem::current_path(WAYFORGE_ASSETS);
        bench::StartGameFolderRenderer(1024, 768);
        CommandLineLevelPath = kSampleLevel;
        return true;
    }();
    benchmark::DoNotOptimize(started);
}

// The screen is destroyed before the actor cache is cleared, and the clearing makes the next load
// open its template files again, so the watched load sees them too.
bool OpenLevel() {
    auto screen = std::make_unique<GameScreen>(0);
    const bool opened = screen->LoadLevel();
    screen.reset();
    Engine::Utils::ClearActorCache();
    return opened;
}

// The files below the working folder that one load opens, once a first load has filled what the
// program keeps from start-up on, as in the timed loads.
const std::vector<std::string>& FilesOfALoad() {
    static const std::vector<std::string> files = [] {
        SharedGameFolder();
        OpenLevel();
        // Non-blocking, so the read loop below ends with an error return once the queue is drained
        // instead of waiting for more events.
        const int watch = inotify_init1(IN_NONBLOCK);
        std::map<int, std::string> folders;
        // An inotify watch does not cover subfolders and an event carries only a bare file name,
        // so each folder gets its own watch and the map turns the descriptor back into a path.
        const auto add = [&](const std::string& folder) {
            const int id = inotify_add_watch(watch, folder.c_str(), IN_OPEN);
            if (id >= 0) folders[id] = folder;
        };
        add(".");
        for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
            if (entry.is_directory()) add(entry.path().string());
        OpenLevel();
        // A file opened several times in one load is listed once.
        std::set<std::string> opened;
        alignas(inotify_event) char buffer[1 << 16];
        for (ssize_t length; (length = read(watch, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && (event->mask & IN_ISDIR) == 0)
                    opened.insert(folders[event->wd] + "/" + event->name);
                // Records vary in length: a 13-character name padded to 16 bytes after the 16-byte
                // header advances 32.
                at += sizeof(inotify_event) + event->len;
            }
        }
        close(watch);
        return std::vector<std::string>(opened.begin(), opened.end());
    }();
    return files;
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns the RGBA byte count, 16384 for a 64 x 64 picture, or 0 on failure. The format is set
// between the two calls because the first fills the image from the header and the second converts
// to it.
size_t DecodePng(const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return 0;
    return pixels.size();
}

struct JpegError {
    // Must stay the first member: the error handler casts a pointer to it back to the whole
    // struct.
    jpeg_error_mgr manager;
    jmp_buf jump;
};

size_t DecodeJpeg(const std::string& bytes) {
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    // The library's default handler exits the process, and a replacement must not return, hence
    // the jump.
    error.manager.error_exit = [](j_common_ptr common) {
        longjmp(reinterpret_cast<JpegError*>(common->err)->jump, 1);
    };
    std::vector<unsigned char> pixels;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return 0;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    // Set after the header is read, which picks a default, and before decompression starts; the
    // stride's 4 bytes per pixel rely on it.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const size_t stride = static_cast<size_t>(info.output_width) * 4;
    pixels.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return pixels.size();
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void ReadFilesPlainly(benchmark::State& state) {
    const std::vector<std::string>& files = FilesOfALoad();
    size_t bytes = 0, pixels = 0;
    for (auto _ : state) {
        // Reset each pass, so the counters describe one pass, not the sum.
        bytes = pixels = 0;
        for (const std::string& file : files) {
            const std::string content = ReadWhole(file);
            bytes += content.size();
            if (EndsWith(file, ".json")) {
                rapidjson::Document document;
                document.Parse(content.c_str());
                benchmark::DoNotOptimize(document.HasParseError());
            } else if (EndsWith(file, ".png")) {
                pixels += DecodePng(content);
            } else if (EndsWith(file, ".jpg") || EndsWith(file, ".jpeg")) {
                pixels += DecodeJpeg(content);
            }
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["MB_read"] = static_cast<double>(bytes) / 1e6;
    state.counters["MB_pixels"] = static_cast<double>(pixels) / 1e6;
}

void OpenLevelWhole(benchmark::State& state) {
    SharedGameFolder();
    for (auto _ : state) {
        auto screen = std::make_unique<GameScreen>(0);
        if (!screen->LoadLevel()) state.SkipWithError("the sample level was refused");
        state.PauseTiming();
        screen.reset();
        // Every load reads its templates afresh, as a player's first level does.
        Engine::Utils::ClearActorCache();
        state.ResumeTiming();
    }
}

BENCHMARK(ReadFilesPlainly)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenLevelWhole)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunBesideAnchors(argc, argv, {{"OpenLevelWhole", "ReadFilesPlainly", 2.0}});
}
