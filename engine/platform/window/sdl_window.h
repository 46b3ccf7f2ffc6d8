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

}  // namespace platform
