#include "tests/support/offscreen_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace test {

OffscreenWindow::OffscreenWindow(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ADD_FAILURE() << "SDL video: " << SDL_GetError();
        return;
    }
    window_ = SDL_CreateWindow("wayforge-test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) ADD_FAILURE() << "SDL window: " << SDL_GetError();
}

OffscreenWindow::~OffscreenWindow() {
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace test
