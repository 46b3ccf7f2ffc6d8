#pragma once
// The game's application object, the one implementation of IQZEngineGameContext.
// Interim: no profiles yet; it starts the particle kit, loads the resource manifest, starts
// the renderer over the logical screen, makes the game's cursors and the root window with the
// stand-in first screen, passes input to the window tree, steps and draws it in every frame
// until the root window is gone, and switches full screen on Alt+Enter or when the window is
// maximised. At exit it deletes the root window, restores the arrow and frees the cursors.
#include <string>

#include "engine/core/app/game_context.h"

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
// refused; 0 otherwise.
extern int StartupExitCode;

// 1366 wide when the desktop is at least that wide, else 1024; always 768 high.
void UpdateVirtualScreenSize();
