#include "src/shell/game_context.h"

#include <cstdio>
#include <utility>

#include "engine/app/cursor.h"
#include "engine/app/ui/ui_entry.h"
#include "engine/app/ui/ui_flags.h"
#include "engine/app/ui/ui_wnd.h"
#include "engine/core/app/app.h"
#include "engine/core/fs/file_api.h"
#include "engine/core/ini/ini.h"
#include "engine/core/log/log.h"
#include "engine/media/particles/pyro.h"
#include "engine/media/render/renderer.h"
#include "engine/media/sound/delayed_release.h"
#include "engine/media/sound/music.h"
#include "engine/media/sound/sound.h"
#include "engine/media/sound/sound_script.h"
#include "engine/platform/window/messages.h"
#include "mflect/type_info.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/window.h"
#include "src/level/game_screen.h"
#include "src/shell/cursors.h"
#include "src/shell/developer_overlay.h"
#include "src/shell/fixed_steps.h"
#include "src/shell/game_data_check.h"
#include "src/shell/level_refusal_screen.h"
#include "src/shell/profile.h"
#include "src/shell/profile_manager.h"
#include "src/shell/splash_screen.h"
#include "src/shell/tutorial_manager.h"
#include "src/shell/window_icon.h"
#include "src/widgets/resource_front_end.h"

int VirtualScreenWidth = 1024;
int VirtualScreenHeight = 768;
bool FullscreenToggleRequested = false;
bool AppActive = false;
bool CheatsEnabled = false;
std::string CommandLineLevelPath;
int StartupExitCode = 0;
std::vector<std::string> DebugTextLines;

namespace {

constexpr int kRendererFailed = 1;
constexpr int kLevelRefused = 2;
constexpr int kNoGameData = 1;
constexpr float kFocusCheckMilliseconds = 0.5f;
constexpr const char* kMusicScript = "music.ini";
constexpr const char* kTutorialFile = "res/tutorials/tutorial.xml";
// The developer overlay's switch, on key up.
constexpr uintptr_t kOverlayKey = 32;
// Music's fade-out on leaving.
constexpr int kMusicFadeOut = 8;

// The renderer over the logical screen in the mode of the full-screen word; its code, 0 success.
int StartRenderer(int fullscreenWord) {
    UpdateVirtualScreenSize();
    return grInit(VirtualScreenWidth, VirtualScreenHeight, 32, fullscreenWord, 1, nullptr);
}

// Nothing to show: the loop ends at its first frame, and the program with the code.
void EndAtFirstFrame(int exitCode) {
    delete RootWindow;
    RootWindow = nullptr;
    uiActiveWindow = nullptr;
    StartupExitCode = exitCode;
}

}  // namespace

int LogicalScreenWidthFor(int desktopWidth) {
    return desktopWidth >= 1366 ? 1366 : 1024;
}

void UpdateVirtualScreenSize() {
    int width = 0, height = 0;
    appGetDesktopSize(width, height);
    VirtualScreenHeight = 768;
    VirtualScreenWidth = LogicalScreenWidthFor(width);
}

void DrawDebugTextLines() {
    for (size_t i = 0; i < DebugTextLines.size(); ++i)
        grDrawDebugText(100, 100 + 20 * static_cast<int>(i), DebugTextLines[i].c_str(), 0xFF000000);
}

bool GameContext::OnInit() {
    ProfileManager::Load();
    Profile* profile = GetCurrentProfile();
    // Made before anything can play, so the list outlives the sound effects' cache, whose actors
    // hand their sounds to it at exit.
    GetDelayedSoundReleases();
    startupProfile_ = profile;
    AppActive = appIsActive() != 0;
    focusCheckElapsed_ = 0.0f;
    CheatsEnabled = fileExists("cheats");
    SetGameWindowIcon();
    grInitPyro();
    mflect::finalize_registry();
    if (!Game::GameDataPresent()) {
        StartupExitCode = kNoGameData;
        return false;
    }
    sndInit();
    appMusicInit();
    sndLoadScript(kMusicScript);
    profile->ApplyVolumes();
    savedMusicVolume_ = profile->music;
    savedSoundVolume_ = profile->sound;
    Game::ResourceFrontEnd::GetManifest().Load();
    TutorialManager::GetInstance().Load(kTutorialFile);
    RootWindow = new UIWnd;
    uiActiveWindow = RootWindow;
    Game::CreateCursors();
    Game::SetCursor(Game::CursorMain4);
    appShowCursor(true);
    CreateOverlayActor();
    if (const int code = StartRenderer(appIsFullscreen()); code != 0) {
        logPrintf("The renderer did not start (code %d)", code);
        appMessageBox("Graphics", "The game cannot start its graphics (OpenGL 3.3). See Log.txt for details.",
                      "OK");
        EndAtFirstFrame(kRendererFailed);
        return false;
    }
    if (CommandLineLevelPath.empty()) {
        Engine::Window::SetScreen(new SplashScreen, false);
        return true;
    }
    return OpenCommandLineLevel();
}

bool GameContext::OpenCommandLineLevel() {
    const int levelNumber = GameScreen::LevelNumberOf(CommandLineLevelPath);
    if (levelNumber < 0) {
        // Every level rule reads the level's index, so a file named otherwise cannot run.
        std::fprintf(stderr, "%s: %s\n", CommandLineLevelPath.c_str(), GameScreen::kNoLevelName);
        logPrintf("Level %s refused: %s", CommandLineLevelPath.c_str(), GameScreen::kNoLevelName);
        EndAtFirstFrame(kLevelRefused);
        return false;
    }
    auto* level = new GameScreen(levelNumber);
    if (!level->LoadLevel()) {
        const Game::LevelRefusal refusal = level->refusal_;
        delete level;
        // The box's Ok, or the window's close while it is open, ends the program with the code.
        StartupExitCode = kLevelRefused;
        if (!refusal.Empty() &&
            LevelRefusalScreen::Open(nullptr, refusal, [] { Engine::Window::SetScreen(nullptr, true); }))
            return true;
        EndAtFirstFrame(kLevelRefused);
        return false;
    }
    Engine::Window::SetScreen(level, false);
    return true;
}

void GameContext::OnExit() {
    appStopMusic(kMusicFadeOut);
    sndUnloadDefaultScript();
    appStopAllMusic();
    sndUnloadScript(kMusicScript);
    uiActiveWindow = nullptr;
    delete RootWindow;
    RootWindow = nullptr;
    ProfileManager::Save();
    DestroyOverlayActor();
    Game::DestroyCursors();
    Engine::Utils::ClearActorCache();
    sndDone();
    appMusicDone();
    grDonePyro();
    grDone(false);
    iniUnloadAll();
}

void GameContext::CheckFocus(float elapsedMilliseconds) {
    if (focusCheckElapsed_ <= kFocusCheckMilliseconds) {
        focusCheckElapsed_ += elapsedMilliseconds;
        return;
    }
    focusCheckElapsed_ = 0.0f;
    AppActive = appIsActive() != 0;
    if (!AppActive && audioActive_) {
        savedMusicVolume_ = sndGetCategoryVolume(kSndCategoryMusic);
        savedSoundVolume_ = sndGetCategoryVolume(kSndCategoryEffects);
        appStopAllMusic();
        sndSetCategoryVolume(0.0f, kSndCategoryEffects);
        sndSetCategoryVolume(0.0f, kSndCategoryMusic);
        audioActive_ = false;
    } else if (AppActive && !audioActive_) {
        audioActive_ = true;
        // Through the master gate: a profile with it off stays silent.
        const bool master = GetCurrentProfile()->isMaster;
        sndSetCategoryVolume(master ? savedSoundVolume_ : 0.0f, kSndCategoryEffects);
        sndSetCategoryVolume(master ? savedMusicVolume_ : 0.0f, kSndCategoryMusic);
    }
}

bool GameContext::OnFrame() {
    const float elapsed = CappedFrameMilliseconds(appGetDeltaTime());
    CheckFocus(elapsed);
    FollowPointer();
    StepRootWindow(elapsed);
    UpdateDelayedSoundReleases(1.0f / 60.0f);
    if (RootWindow == nullptr) return true;
    RenderFrame();
    DebugTextLines.clear();
    return false;
}

void GameContext::FollowPointer() {
    // Before the first move the screens hover nothing, and outside the screen there is no point
    // under the pointer. A reading is news only when it changed while no move was told: a move
    // message is the pointer's own word on where it is (input may also be pushed without the
    // system's pointer, which then stays where it was). The move that follows a switch of the
    // window's size is no such word: it is reckoned from the window as it was (the pointer's
    // old point in it), so the reading answers it.
    int x = 0, y = 0;
    const bool told = std::exchange(pointerMoveTold_, false);
    if (!uiPointerMoved || !appGetCursorPosOnScreen(x, y)) return;
    const bool afterResize = told && std::exchange(pointerMoveAfterResize_, false);
    if (x == pointerReadX_ && y == pointerReadY_ && !afterResize) return;
    const bool first = pointerReadX_ == -1;
    pointerReadX_ = x;
    pointerReadY_ = y;
    if (!first && (!told || afterResize)) uiForwardMessage(WM_MOUSEMOVE, 0, platform::PackPoint(x, y));
}

void GameContext::RenderFrame() {
    if (FullscreenToggleRequested) {
        FullscreenToggleRequested = false;
        pointerMoveAfterResize_ = true;
        const int current = appIsFullscreen();
        if (const int code = StartRenderer(current ^ 1); code != 0) {
            logPrintf("Switching between windowed and full screen failed (code %d); the mode stays", code);
            StartRenderer(current);
        }
        return;
    }
    if (grBeginFrame()) {
        RootWindow->Render();
        DrawDebugTextLines();
        grEndFrame(nullptr, nullptr);
    }
}

bool GameContext::OnInput(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (RootWindow == nullptr) return false;
    if (message == kInputNotification) {
        if (wParam == kNotifyMaximised && !(appIsFullscreen() & 1)) FullscreenToggleRequested = true;
        return false;
    }
    if (message == WM_KEYDOWN && wParam == VK_RETURN && (lParam & KF_ALTDOWN_BIT)) {
        FullscreenToggleRequested = true;
        return false;
    }
    if (message == WM_MOUSEMOVE) pointerMoveTold_ = true;
    uiForwardMessage(message, wParam, lParam);
    if (message == WM_KEYUP && wParam == kOverlayKey && OverlayActor)
        OverlayActor->SetVisible(!OverlayActor->Visible);
    return false;
}

bool GameContext::OnMessage(int code, const void* first, const void* second) {
    return true;
}

bool GameContext::IsWeakDevice() {
    return false;
}
