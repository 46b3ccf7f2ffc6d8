#pragma once
// The SDL side of the main window, for the other platform layers (the GPU layer makes its
// context on it). Nothing outside engine/platform includes this.
#include <SDL.h>

#include "engine/platform/window/window.h"

namespace platform {

struct NativeWindow {
    SDL_Window* sdl = nullptr;
    WindowProcedure procedure = nullptr;
};

inline SDL_Window* SdlWindowOf(WindowHandle window) {
    return window ? window->sdl : nullptr;
}

// The SDL event type that carries messages posted with PostMessage.
uint32_t PostedMessageEventType();

}  // namespace platform
