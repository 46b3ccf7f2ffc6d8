/*
 * Wraps SDL cursors in handles and keeps the shared arrow, the current cursor and the display
 * count. The arrow's SDL cursor is made on first use after video has started, so its handle can be
 * held earlier, with a null sdl that SetCursor skips.
 */
#include "engine/platform/window/cursor.h"

#include <SDL.h>

namespace platform {

struct NativeCursor {
    SDL_Cursor* sdl = nullptr;
};

namespace {

NativeCursor gArrow;
CursorHandle gCurrent = nullptr;
int gDisplayCount = 0;

}  // namespace

CursorHandle ArrowCursor() {
    if (!gArrow.sdl && SDL_WasInit(SDL_INIT_VIDEO))
        gArrow.sdl = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    return &gArrow;
}

CursorHandle CreateColorCursor(const uint32_t* pixels, int width, int height, int hotspotX, int hotspotY) {
    if (!pixels || width <= 0 || height <= 0) return nullptr;
    // The surface only borrows the caller's pixels, at width * 4 bytes a row, and is needed just
    // until the cursor is made.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Cursor* sdl = SDL_CreateColorCursor(surface, hotspotX, hotspotY);
    SDL_FreeSurface(surface);
    return sdl ? new NativeCursor{sdl} : nullptr;
}

void DestroyCursor(CursorHandle cursor) {
    if (!cursor || cursor == &gArrow) return;
    // The cursor in use gives way to the arrow first, or gCurrent would point to a deleted handle.
    if (gCurrent == cursor) SetCursor(nullptr);
    SDL_FreeCursor(cursor->sdl);
    delete cursor;
}

void SetCursor(CursorHandle cursor) {
    gCurrent = cursor ? cursor : ArrowCursor();
    if (gCurrent->sdl) SDL_SetCursor(gCurrent->sdl);
}

CursorHandle GetCursor() {
    return gCurrent;
}

int ShowCursor(bool show) {
    // Calls add up: two hides take the count from 0 to -2, and one show then gives -1, which still
    // hides the pointer.
    gDisplayCount += show ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(gDisplayCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return gDisplayCount;
}

}  // namespace platform
