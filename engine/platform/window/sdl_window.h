#pragma once
// The SDL side of the main window inside the window layer. Nothing outside engine/platform
// includes this.
#include <SDL.h>

#include "engine/platform/window/window.h"

namespace platform {

struct NativeWindow {
    SDL_Window* sdl = nullptr;
    WindowProcedure procedure = nullptr;
};

// The SDL window behind a window handle (null for null), for the GPU layer's context.
SDL_Window* SdlWindowOf(WindowHandle window);

// The SDL event type that carries messages posted with PostMessage.
uint32_t PostedMessageEventType();

// The event translator records the main window's keyboard focus here.
void SetInputFocus(bool focused);

// SDL's drivers that draw to no screen ("offscreen", "dummy").
bool IsScreenlessVideoDriver(const char* driver);

}  // namespace platform
