/*
 * Creates a hidden SDL window and owns both it and the handle wrapped around it; a failed step
 * records a test failure and leaves the handle null.
 */
#include "tests/support/offscreen_window.h"

#include <gtest/gtest.h>

#include "engine/platform/window/sdl_window.h"

namespace test {

OffscreenWindow::OffscreenWindow(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ADD_FAILURE() << "SDL video: " << SDL_GetError();
        return;
    }
    SDL_Window* sdl =
        SDL_CreateWindow("wayforge-test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!sdl) {
        ADD_FAILURE() << "SDL window: " << SDL_GetError();
        return;
    }
    window_ = new platform::NativeWindow{sdl, nullptr};
}

OffscreenWindow::~OffscreenWindow() {
    if (window_) {
        // Destroyed before the video subsystem it belongs to is quit.
        SDL_DestroyWindow(window_->sdl);
        delete window_;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace test
