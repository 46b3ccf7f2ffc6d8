#pragma once
// A sample level opened as the command line opens it, in a root window, its briefing closed and
// a second played, with the drawing passes submitted to the renderer's device: the recording
// device unless a benchmark started another one first. The tutorial is off, as in the tests, so
// that no box of it pauses the level.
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
#include "src/shell/level_start_screen.h"
#include "src/shell/tutorial_manager.h"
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

// A point of the logical screen as the application object's messages pack it.
inline intptr_t Packed(Deku2D::Vector2 point) {
    return (static_cast<intptr_t>(static_cast<int>(point.y)) << 16) | (static_cast<int>(point.x) & 0xFFFF);
}

// The pointer moved to a point of the logical screen, as the application object forwards it.
inline void MovePointer(Deku2D::Vector2 point) {
    constexpr uint32_t kMouseMove = 512;
    uiForwardMessage(kMouseMove, 0, Packed(point));
}

// A left click at a point of the logical screen, as the application object forwards it.
inline void Click(Deku2D::Vector2 point) {
    constexpr uint32_t kKeyDown = 256, kKeyUp = 257;
    MovePointer(point);
    uiForwardMessage(kKeyDown, 1, Packed(point));
    uiForwardMessage(kKeyUp, 1, Packed(point));
}

// One press towards the end of the level's briefing, as a player does: "SkipBtn" while the
// dialogue runs, else a click on the border for the task panel. False once the level plays.
inline bool PressBriefing(GameScreen& screen) {
    if (screen.state_ == GameScreen::Playing) return false;
    Deku2D::Vector2 point{8.0f, 760.0f};
    for (int i = 0; i < screen.GetChildWindowCount(); ++i) {
        auto* briefing = dynamic_cast<LevelStartScreen*>(screen.GetChildWindow(i));
        Engine::Button* skip = briefing ? briefing->GetButton("SkipBtn") : nullptr;
        if (!skip || !skip->IsVisible()) continue;
        const Engine::Box box = skip->GetHitBox();
        const Deku2D::Vector2 at = skip->GetRenderState().Position;
        point = {at.x + (box.Min.x + box.Max.x) / 2.0f, at.y + (box.Min.y + box.Max.y) / 2.0f};
    }
    Click(point);
    return true;
}

class OpenLevel {
public:
    explicit OpenLevel(const std::string& path) {
        if (!grGetDevice()) StartRecordingRenderer();
        Engine::Utils::SeedStandardRandom(7);
        tutorialEnabled = false;
        AppActive = true;
        RootWindow = new UIWnd;
        uiActiveWindow = RootWindow;
        CommandLineLevelPath = path;
        screen_ = new GameScreen(GameScreen::LevelNumberOf(path));
        if (!screen_->LoadLevel()) std::abort();
        Engine::Window::SetScreen(screen_, false);
        CloseBriefing();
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
    void CloseBriefing() {
        Frame();
        for (int i = 0; i < 4 && PressBriefing(*screen_); ++i) Frame();
    }

    static constexpr int kWarmUpSteps = 60;
    GameScreen* screen_ = nullptr;
};

}  // namespace bench
