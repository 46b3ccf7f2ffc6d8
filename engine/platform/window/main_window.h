#pragma once
// The application's main SDL window as the graphics layer sees it. Interim: the window layer
// creates the window and registers it here; until it exists nothing does, and the renderer
// reports that no window was created.
struct SDL_Window;

namespace platform {

// The engine's own main window, or null.
SDL_Window* GetMainWindow();
void SetMainWindow(SDL_Window* window);
// Gives the window a client area of width x height window units and centres it on its display.
void SetMainWindowClientSize(int width, int height);
void ShowMainWindow();
// Switches the window between full screen on its display and a normal window.
void SetMainWindowFullscreen(bool fullscreen);

}  // namespace platform
