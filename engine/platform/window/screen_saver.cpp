/*
 * Passes screen-saver requests to SDL while video runs; otherwise a request is dropped, not
 * remembered, and the query answers false.
 */
#include "engine/platform/window/screen_saver.h"

#include <SDL.h>

namespace platform {

void InhibitScreenSaver(bool inhibit) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (inhibit)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool ScreenSaverInhibited() {
    return SDL_WasInit(SDL_INIT_VIDEO) && !SDL_IsScreenSaverEnabled();
}

}  // namespace platform
