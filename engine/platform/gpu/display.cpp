// Display and window facts the device layer reads from SDL.
#include <SDL.h>

#include "engine/platform/gpu/device.h"

namespace platform::gpu {

bool IsVideoAvailable() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

DisplayMode GetDesktopDisplayMode(SDL_Window* window) {
    const int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(index < 0 ? 0 : index, &mode) != 0) return {};
    const Format format = SDL_BITSPERPIXEL(mode.format) == 16 ? Format::R5G6B5 : Format::X8R8G8B8;
    return {mode.w, mode.h, mode.refresh_rate, format};
}

void GetWindowSize(SDL_Window* window, int* width, int* height) {
    if (window) SDL_GetWindowSize(window, width, height);
}

float GetWindowPixelScale(SDL_Window* window) {
    if (!window) return 1.0f;
    int width = 0, height = 0, pixels = 0, rows = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GL_GetDrawableSize(window, &pixels, &rows);
    if (width <= 0 || pixels <= 0) return 1.0f;
    return static_cast<float>(pixels) / static_cast<float>(width);
}

}  // namespace platform::gpu
