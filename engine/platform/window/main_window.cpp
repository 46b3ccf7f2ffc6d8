/*
 * Keeps a pointer to the main window and passes size, show and full-screen requests on to SDL.
 * Requests do nothing while no window is registered, and registering another window or null
 * replaces the pointer without destroying anything.
 */
#include "engine/platform/window/main_window.h"

#include <SDL.h>

namespace platform {
namespace {
SDL_Window* mainWindow = nullptr;
}

SDL_Window* GetMainWindow() {
    return mainWindow;
}

void SetMainWindow(SDL_Window* window) {
    mainWindow = window;
}

void SetMainWindowClientSize(int width, int height) {
    if (!mainWindow || width <= 0 || height <= 0) return;
    SDL_SetWindowSize(mainWindow, width, height);
    // Centring comes after the resize because SDL works out the position from the window's size.
    SDL_SetWindowPosition(mainWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void ShowMainWindow() {
    if (mainWindow) SDL_ShowWindow(mainWindow);
}

void SetMainWindowFullscreen(bool fullscreen) {
    if (mainWindow) SDL_SetWindowFullscreen(mainWindow, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace platform
