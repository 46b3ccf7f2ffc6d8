#pragma once
// A sample level opened as the command line opens it, in a root window, its briefing closed and
// a second played, with the drawing passes submitted to the renderer's device: the recording
// device unless a benchmark started another one first.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/ui/ui_entry.h"
#include "engine/app/ui/ui_wnd.h"
#include "engine/core/fs/fs_object.h"
#include "engine/media/render/backend.h"
#include "engine/media/render/renderer.h"
#include "mflect/type_info.h"
#include "src/engine/utils/random.h"
#include "src/grid/grid.h"
#include "src/level/game_screen.h"
#include "src/shell/game_context.h"
#include "src/widgets/resource_front_end.h"
#include "tests/render/recording_device.h"

namespace bench {

// The program's data and the recording device, set up once per process.
inline void StartRecordingRenderer() {
    static const bool started = [] {
        std::filesystem::current_path(WAYFORGE_ASSETS);
        QZEngine::FS::CFSObject::GetInstance()->RebuildAll();
        mflect::finalize_registry();
        Game::ResourceFrontEnd::GetManifest().Load();
        test::AttachRecordingDevice();
        return true;
    }();
    (void)started;
}

class OpenLevel {
public:
    explicit OpenLevel(const std::string& path) {
        if (!grGetDevice()) StartRecordingRenderer();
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
    OpenLevel(const OpenLevel&) = delete;
    OpenLevel& operator=(const OpenLevel&) = delete;

    // One fixed 16 ms step of the window tree and its drawing pass.
    void Frame() {
        Submit();
        grEndScene();
    }
    // The step and the drawing pass submitted to the device, the frame left open to be presented.
    void Submit() {
        RootWindow->Update(16);
        grBeginFrame();
        RootWindow->Render();
        grFlush();
    }
    GameScreen& Screen() const { return *screen_; }
    int Objects() const { return screen_->grid_->GetChildCount(); }

private:
    static constexpr int kWarmUpSteps = 60;
    static constexpr uint32_t kKeyDown = 256, kKeyUp = 257;
    GameScreen* screen_ = nullptr;
};

}  // namespace bench
