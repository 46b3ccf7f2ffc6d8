#pragma once
// A hidden OpenGL-capable SDL window on the offscreen video driver for rendering tests.
struct SDL_Window;

namespace test {

class OffscreenWindow {
public:
    OffscreenWindow(int width, int height);
    ~OffscreenWindow();
    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;

    SDL_Window* Get() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
};

}  // namespace test
