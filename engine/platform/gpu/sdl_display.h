#pragma once
// The display facts of an SDL window, for the device layer's own files. Nothing outside
// engine/platform includes this.
#include <SDL.h>

#include "engine/platform/gpu/device.h"

namespace platform::gpu {

// The display mode of the window's display (or the first display for null).
DisplayMode DesktopDisplayModeOf(SDL_Window* window);

}  // namespace platform::gpu
