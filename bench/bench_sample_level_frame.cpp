// One frame of the busiest sample level (the one with the most objects on its map) as the
// program runs it: the fixed 16 ms step of the window tree and the drawing pass submitted to
// the recording device, beside the 16.7 ms of a frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/anchor_report.h"
#include "engine/app/ui/ui_entry.h"
#include "engine/app/ui/ui_wnd.h"
#include "engine/core/fs/fs_object.h"
#include "engine/media/render/renderer.h"
#include "mflect/type_info.h"
#include "src/engine/utils/random.h"
#include "src/grid/grid.h"
#include "src/level/game_screen.h"
#include "src/shell/game_context.h"
#include "src/widgets/resource_front_end.h"
#include "tests/render/recording_device.h"

namespace {

constexpr double kFrameMicros = 16700.0;
// The briefing's close and a second of play before the frames are timed.
constexpr int kWarmUpSteps = 60;
constexpr uint32_t kKeyDown = 256, kKeyUp = 257;

// The level opened as the command line opens it, in a root window, its briefing closed.
class OpenLevel {
public:
    explicit OpenLevel(const std::string& path) {
        Engine::Utils::SeedStandardRandom(7);
        AppActive = true;
        RootWindow = new UIWnd;
        uiActiveWindow = RootWindow;
        CommandLineLevelPath = path;
        screen_ = new GameScreen(GameScreen::LevelNumberOf(path));
        if (!screen_->LoadLevel()) std::abort();
        Engine::Window::SetScreen(screen_, false);
        // A click on the border closes the briefing.
        const intptr_t point = (760 << 16) | 8;
        uiForwardMessage(kKeyDown, 1, point);
        uiForwardMessage(kKeyUp, 1, point);
        for (int i = 0; i < kWarmUpSteps; ++i) Frame();
    }
    ~OpenLevel() {
        delete RootWindow;
        RootWindow = nullptr;
        uiActiveWindow = nullptr;
        CommandLineLevelPath.clear();
    }

    void Frame() {
        RootWindow->Update(16);
        grBeginFrame();
        RootWindow->Render();
        grFlush();
        grEndScene();
    }
    int Objects() const { return screen_->grid_->GetChildCount(); }

private:
    GameScreen* screen_ = nullptr;
};

// The sample level with the most objects, chosen once.
const std::string& BusiestLevel() {
    static const std::string busiest = [] {
        std::filesystem::current_path(WAYFORGE_ASSETS);
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
        mflect::finalize_registry();
        Game::ResourceFrontEnd::GetManifest().Load();
        test::AttachRecordingDevice();
        std::string path;
        int most = -1;
        for (const auto& entry : std::filesystem::recursive_directory_iterator("res/json")) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("level", 0) != 0 || entry.path().extension() != ".json") continue;
            const int objects = OpenLevel(entry.path().string()).Objects();
            if (objects > most) {
                most = objects;
                path = entry.path().string();
            }
        }
        std::printf("busiest sample level: %s, %d objects\n", path.c_str(), most);
        return path;
    }();
    return busiest;
}

void BusiestSampleLevelFrame(benchmark::State& state) {
    OpenLevel level(BusiestLevel());
    for (auto _ : state) level.Frame();
    state.counters["objects"] = level.Objects();
}

BENCHMARK(BusiestSampleLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunBesideAnchors(argc, argv,
                                   {{"BusiestSampleLevelFrame", "a 16.7 ms frame", 0.05, kFrameMicros}});
}
