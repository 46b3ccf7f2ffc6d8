/*
 * Installs the mouse cursor, switches its visibility and maps its position to logical screen
 * points, with the state shared through appState(). Every install goes through appSetCursor, which
 * takes over the handle and forgets the file name; appSetCursorFromFile then records the name
 * again. When the pointer leaves the client area, that name lets the cursor be loaded anew. Both
 * position queries use one conversion and differ in whether it clamps.
 */
#include "engine/app/cursor.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app/image_pixels.h"
#include "engine/core/app/app.h"
#include "engine/core/app/app_state.h"
#include "engine/core/app/game_context.h"
#include "engine/core/app/window_placement.h"
#include "engine/core/fs/file_api.h"
#include "engine/core/log/log.h"
#include "engine/core/memory/mem.h"
#include "engine/media/image/cursor_file.h"
#include "engine/media/render/backend.h"
#include "engine/media/render/renderer.h"
#include "engine/platform/system/native_path.h"

namespace {

// The cursor of a cursor file, or null (each failure is in the text log).
platform::CursorHandle LoadCursorFile(const char* name) {
    if (name == nullptr || *name == 0) return nullptr;
    void* bytes = nullptr;
    const size_t size = fileLoad(name, &bytes);
    sCursorImage image;
    // This text stands when fileLoad yields no bytes, since imgReadCursor is then skipped and
    // cannot set its own.
    std::string error = "it is missing or empty";
    const bool read = size > 0 && imgReadCursor(bytes, size, image, error);
    memFree(bytes);
    if (!read) {
        logPrintf("Cannot load cursor file %s: %s", platform::NativePath(name).c_str(), error.c_str());
        return nullptr;
    }
    platform::CursorHandle cursor = platform::CreateColorCursor(image.pixels.data(), image.width,
                                                                image.height, image.hotspotX, image.hotspotY);
    if (cursor == nullptr)
        logPrintf("The video driver shows no cursor from %s", platform::NativePath(name).c_str());
    return cursor;
}

}  // namespace

void appShowCursor(bool show) {
    sAppState& state = appState();
    if (show == state.cursorVisible) return;
    state.cursorVisible = show;
    platform::ShowCursor(show);
}

// Keeps a flag apart from appShowCursor's, so each function filters out only its own repeated
// calls.
void appShowSystemCursor(bool show) {
    sAppState& state = appState();
    if (show == state.window.clientCursorFlag) return;
    state.window.clientCursorFlag = show;
    platform::ShowCursor(show);
}

void appSetMouseInClient(int inside) {
    sAppState& state = appState();
    const bool in = inside != 0;
    // A repeated report ends here, so the game is notified only when the pointer crosses the edge.
    if (in == state.mouseInClient) return;
    state.mouseInClient = in;
    appShowSystemCursor(!in);
    // On leaving, a platform cursor other than the application's means it was replaced, so it is
    // loaded again. The name is passed as a copy because appSetCursor clears cursorFileName while
    // the callee still needs the text.
    if (!in && platform::GetCursor() != state.window.cursor && !state.cursorFileName.empty())
        appSetCursorFromFile(std::string(state.cursorFileName).c_str());
    if (IQZEngineGameContext* context = appGetGameContext())
        context->OnInput(kInputNotification, kNotifyMouseInClient, in ? 1 : 0);
}

void appSetCursor(platform::CursorHandle cursor) {
    sAppState& state = appState();
    state.cursorFileName.clear();
    // Installing the handle already in use must not destroy it, as it is set again below.
    if (state.window.cursor && state.window.cursor != cursor) platform::DestroyCursor(state.window.cursor);
    state.window.cursor = cursor ? cursor : platform::ArrowCursor();
    platform::SetCursor(state.window.cursor);
}

void appSetCursorFromFile(const char* name) {
    appSetCursor(LoadCursorFile(name));  // a failed load installs the arrow
    // Stored after appSetCursor, which clears the name. A name whose load failed is kept too; a
    // null one leaves it empty.
    if (name) appState().cursorFileName = std::string(name).substr(0, 1023);
}

platform::CursorHandle appLoadCursorImage(const char* path, int hotspotX, int hotspotY) {
    if (!appIsWindowsXPOrLater()) {
        gerrPrintf("Transparent cursor is supported only on Windows XP or later");
        return nullptr;
    }
    const std::vector<uint32_t> pixels = appLoadImagePixels(path, kCursorSize, "cursor");
    // Empty means the loader failed and has already logged why.
    if (pixels.empty()) return nullptr;
    return platform::CreateColorCursor(pixels.data(), kCursorSize, kCursorSize, hotspotX, hotspotY);
}

namespace {

// The pointer's desktop position in logical screen points.
sPoint LogicalCursorPos(bool clamp) {
    int screenX = 0, screenY = 0;
    platform::GetGlobalMousePosition(screenX, screenY);
    platform::ScreenToClient(appState().window.handle, screenX, screenY);
    sPoint logical;
    grScreenToLogic(logical, sPoint{screenX, screenY}, clamp);
    return logical;
}

}  // namespace

void appGetCursorPos(int& x, int& y) {
    const sPoint logical = LogicalCursorPos(true);
    x = logical.x;
    y = logical.y;
}

bool appGetCursorPosOnScreen(int& x, int& y) {
    // Unclamped, because a clamped point would always pass the range test below. On a 1366 wide
    // screen x = 1365 passes and 1366 fails; on failure the caller's x and y stay untouched.
    const sPoint logical = LogicalCursorPos(false);
    int width = 0, height = 0, bits = 0, fullscreen = 0;
    grGetVideoMode(width, height, bits, fullscreen);
    if (logical.x < 0 || logical.y < 0 || logical.x >= width || logical.y >= height) return false;
    x = logical.x;
    y = logical.y;
    return true;
}
