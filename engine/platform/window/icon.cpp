/*
 * Copies pixels into an SDL surface owned by the icon's handle, so the caller's pixels are needed
 * only during CreateIcon. Setting an icon does nothing when the window is not valid or the icon is
 * null.
 */
#include "engine/platform/window/icon.h"

#include "engine/platform/window/sdl_window.h"

namespace platform {

struct NativeIcon {
    SDL_Surface* surface = nullptr;
};

IconHandle CreateIcon(const uint32_t* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // Rows are copied singly because the surface's pitch may be larger than width * 4 bytes.
    for (int row = 0; row < height; ++row)
        SDL_memcpy(static_cast<uint8_t*>(surface->pixels) + row * surface->pitch, pixels + row * width,
                   static_cast<size_t>(width) * 4);
    return new NativeIcon{surface};
}

void DestroyIcon(IconHandle icon) {
    if (!icon) return;
    SDL_FreeSurface(icon->surface);
    delete icon;
}

void SetWindowIcon(WindowHandle window, IconHandle icon) {
    if (IsWindow(window) && icon) SDL_SetWindowIcon(SdlWindowOf(window), icon->surface);
}

}  // namespace platform
