#pragma once
// The game's application object, the one implementation of IQZEngineGameContext: it loads the
// profiles, starts the particle kit, sound, music and the renderer, loads the resource manifest
// and the tutorial, makes the root window, the cursors and the logical screen and opens the
// first screen (the level of the command line, else the splash screen). Each frame it mutes the
// game while the window is inactive, steps the screens in fixed 16 ms steps and draws; input
// goes to the window tree. At exit it saves the profiles and stops what it started.
#include <string>
#include <vector>

#include "engine/core/app/game_context.h"

class Profile;

class GameContext : public IQZEngineGameContext {
public:
    bool OnInit() override;
    void OnExit() override;
    bool OnFrame() override;
    bool OnInput(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    bool OnMessage(int code, const void* first, const void* second) override;
    bool IsWeakDevice() override;

    // The drawing half of a frame, or the pending full-screen switch.
    void RenderFrame();

private:
    // Mutes both sound categories and stops the music while the window is inactive, and gives
    // the volumes back when it is active again.
    void CheckFocus(float elapsedMilliseconds);
    // The level of the command line as the first screen; false when it cannot run.
    bool OpenCommandLineLevel();
    // The pointer can come to rest over another point with no motion message: a warp, or the
    // window moved or resized under it (a full-screen switch). The screens hear of such a
    // change as of a move, so their hover follows the pointer.
    void FollowPointer();

    float focusCheckElapsed_ = 0.0f;
    Profile* startupProfile_ = nullptr;
    float savedMusicVolume_ = 0.0f;
    float savedSoundVolume_ = 0.0f;
    bool audioActive_ = false;
    // The pointer's logical position as last read from the system, -1 while unknown, and
    // whether a move message came since that reading.
    int pointerReadX_ = -1, pointerReadY_ = -1;
    bool pointerMoveTold_ = false;
    // The window's size was switched and no move message has come since.
    bool pointerMoveAfterResize_ = false;
};

// The logical screen: 1366 or 1024 by 768.
extern int VirtualScreenWidth;
extern int VirtualScreenHeight;
// A switch between windowed and full screen is pending.
extern bool FullscreenToggleRequested;
// The application-active state as last sampled.
extern bool AppActive;
// A file named "cheats" was in the working folder at start-up: the debug keys are on.
extern bool CheatsEnabled;
// The level file named on the command line, empty when none; it opens as the first screen.
extern std::string CommandLineLevelPath;
// The program's exit code when start-up failed: 2 when the level of the command line was
// refused or its name gives no level, 1 when the renderer did not start; 0 otherwise.
extern int StartupExitCode;
// Text lines drawn in the current frame, emptied after it (diagnostics only).
extern std::vector<std::string> DebugTextLines;

// 1366 wide when the desktop is at least that wide, else 1024 (also when its size is unknown,
// 0); always 768 high.
int LogicalScreenWidthFor(int desktopWidth);
void UpdateVirtualScreenSize();
// Draws DebugTextLines, 20 pixels apart from (100, 100), in black.
void DrawDebugTextLines();
