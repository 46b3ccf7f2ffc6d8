#pragma once
// A hidden OpenGL-capable SDL window on the offscreen video driver for rendering tests, handed
// out as the window layer's handle. It is not the engine's main window.
#include "engine/platform/window/window.h"

namespace test {

class OffscreenWindow {
public:
    OffscreenWindow(int width, int height);
    ~OffscreenWindow();
    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;

    platform::WindowHandle Get() const { return window_; }

private:
    platform::WindowHandle window_ = nullptr;
};

}  // namespace test
