#include "src/shell/game_context.h"

#include "engine/app/ui/ui_entry.h"
#include "engine/app/ui/ui_wnd.h"
#include "engine/core/app/app.h"
#include "engine/core/fs/file_api.h"
#include "engine/media/particles/pyro.h"
#include "engine/media/render/renderer.h"
#include "engine/media/sound/delayed_release.h"
#include "engine/media/sound/sound.h"
#include "engine/platform/window/messages.h"
#include "mflect/type_info.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/window.h"
#include "src/level/game_screen.h"
#include "src/shell/cursors.h"
#include "src/shell/fixed_steps.h"
#include "src/shell/splash_screen.h"
#include "src/widgets/resource_front_end.h"

int VirtualScreenWidth = 1024;
int VirtualScreenHeight = 768;
bool FullscreenToggleRequested = false;
bool AppActive = false;
bool CheatsEnabled = false;
std::string CommandLineLevelPath;
int StartupExitCode = 0;

namespace {

constexpr int kLevelRefused = 2;

void StartRenderer(int fullscreenWord) {
    UpdateVirtualScreenSize();
    grInit(VirtualScreenWidth, VirtualScreenHeight, 32, fullscreenWord, 1, nullptr);
}

}  // namespace

void UpdateVirtualScreenSize() {
    int width = 0, height = 0;
    grGetDesktopSize(width, height);
    VirtualScreenHeight = 768;
    VirtualScreenWidth = width >= 1366 ? 1366 : 1024;
}

bool GameContext::OnInit() {
    AppActive = appIsActive() != 0;
    CheatsEnabled = fileExists("cheats");
    // Made before anything can play, so the list outlives the sound effects' cache, whose actors
    // hand their sounds to it at exit.
    GetDelayedSoundReleases();
    grInitPyro();
    mflect::finalize_registry();
    Game::ResourceFrontEnd::GetManifest().Load();
    StartRenderer(appIsFullscreen());
    sndInit();
    Game::CreateCursors();
    RootWindow = new UIWnd;
    uiActiveWindow = RootWindow;
    if (CommandLineLevelPath.empty()) {
        Engine::Window::SetScreen(new SplashScreen, false);
        return true;
    }
    auto* level = new GameScreen(GameScreen::LevelNumberOf(CommandLineLevelPath));
    if (!level->LoadLevel()) {
        // Nothing to show: the loop ends at its first frame, and the program with the code.
        delete level;
        delete RootWindow;
        RootWindow = nullptr;
        uiActiveWindow = nullptr;
        StartupExitCode = kLevelRefused;
        return false;
    }
    Engine::Window::SetScreen(level, false);
    return true;
}

void GameContext::OnExit() {
    delete RootWindow;
    RootWindow = nullptr;
    Game::DestroyCursors();
    Engine::Utils::ClearActorCache();
    sndDone();
    grDonePyro();
    grDone(false);
}

bool GameContext::OnFrame() {
    StepRootWindow(appGetDeltaTime());
    UpdateDelayedSoundReleases(1.0f / 60.0f);
    AppActive = appIsActive() != 0;
    if (RootWindow == nullptr) return true;
    RenderFrame();
    return false;
}

void GameContext::RenderFrame() {
    if (FullscreenToggleRequested) {
        StartRenderer(appIsFullscreen() ^ 1);
        FullscreenToggleRequested = false;
        return;
    }
    if (grBeginFrame()) {
        RootWindow->Render();
        grEndFrame(nullptr, nullptr);
    }
}

bool GameContext::OnInput(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == kInputNotification && wParam == kNotifyMaximised && !(appIsFullscreen() & 1))
        FullscreenToggleRequested = true;
    if (message == WM_KEYDOWN && wParam == VK_RETURN && (lParam & KF_ALTDOWN_BIT)) {
        FullscreenToggleRequested = true;
        return false;
    }
    uiForwardMessage(message, wParam, lParam);
    return false;
}

bool GameContext::OnMessage(int code, const void* first, const void* second) {
    return true;
}

bool GameContext::IsWeakDevice() {
    return false;
}
