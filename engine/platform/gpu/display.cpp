// Display and window facts the device layer reads from SDL.
#include "engine/platform/gpu/sdl_display.h"
#include "engine/platform/window/sdl_window.h"

namespace platform::gpu {

bool IsVideoAvailable() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

DisplayMode DesktopDisplayModeOf(SDL_Window* window) {
    // Without a window the first display is used, as it is below when SDL reports a negative index
    // for the window.
    const int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
    SDL_DisplayMode mode{};
    // On failure the result is a zero-sized mode with Format::Unknown.
    if (SDL_GetDesktopDisplayMode(index < 0 ? 0 : index, &mode) != 0) return {};
    const Format format = SDL_BITSPERPIXEL(mode.format) == 16 ? Format::R5G6B5 : Format::X8R8G8B8;
    return {mode.w, mode.h, mode.refresh_rate, format};
}

DisplayMode GetDesktopDisplayMode(WindowHandle window) {
    return DesktopDisplayModeOf(SdlWindowOf(window));
}

void GetWindowSize(WindowHandle window, int* width, int* height) {
    // Without an SDL window the outputs keep the caller's values.
    if (SDL_Window* sdl = SdlWindowOf(window)) SDL_GetWindowSize(sdl, width, height);
}

float GetWindowPixelScale(WindowHandle window) {
    SDL_Window* sdl = SdlWindowOf(window);
    if (!sdl) return 1.0f;
    int width = 0, height = 0, pixels = 0, rows = 0;
    SDL_GetWindowSize(sdl, &width, &height);
    SDL_GL_GetDrawableSize(sdl, &pixels, &rows);
    // Guards the division and falls back to an unscaled window. Only widths are compared: 2560
    // pixels over 1280 units give 2.0.
    if (width <= 0 || pixels <= 0) return 1.0f;
    return static_cast<float>(pixels) / static_cast<float>(width);
}

}  // namespace platform::gpu
