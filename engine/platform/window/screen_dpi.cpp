/*
 * Asks SDL for the horizontal density of display 0 and rounds it to the nearest integer, 108.6
 * becoming 109.
 */
#include "engine/platform/window/screen_dpi.h"

#include <SDL.h>

namespace platform {

int ScreenDpi() {
    constexpr int kDefaultDpi = 96;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return kDefaultDpi;
    float horizontal = 0;
    if (SDL_GetDisplayDPI(0, nullptr, &horizontal, nullptr) != 0 || horizontal <= 0) return kDefaultDpi;
    return static_cast<int>(horizontal + 0.5f);
}

}  // namespace platform
