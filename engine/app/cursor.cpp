#include "engine/app/cursor.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/app/app.h"
#include "engine/core/app/app_state.h"
#include "engine/core/app/game_context.h"
#include "engine/core/app/window_placement.h"
#include "engine/core/fs/file_api.h"
#include "engine/core/log/log.h"
#include "engine/core/memory/mem.h"
#include "engine/media/image/cursor_file.h"
#include "engine/media/image/file_image.h"
#include "engine/media/render/renderer.h"
#include "engine/platform/system/native_path.h"

namespace {

// The cursor of a cursor file, or null (each failure is in the text log).
platform::CursorHandle LoadCursorFile(const char* name) {
    if (name == nullptr || *name == 0) return nullptr;
    void* bytes = nullptr;
    const size_t size = fileLoad(name, &bytes);
    sCursorImage image;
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

void appShowSystemCursor(bool show) {
    sAppState& state = appState();
    if (show == state.window.clientCursorFlag) return;
    state.window.clientCursorFlag = show;
    platform::ShowCursor(show);
}

void appSetMouseInClient(int inside) {
    sAppState& state = appState();
    const bool in = inside != 0;
    if (in == state.mouseInClient) return;
    state.mouseInClient = in;
    appShowSystemCursor(!in);
    if (!in && platform::GetCursor() != state.window.cursor && !state.cursorFileName.empty())
        appSetCursorFromFile(std::string(state.cursorFileName).c_str());
    if (IQZEngineGameContext* context = appGetGameContext())
        context->OnInput(kInputNotification, kNotifyMouseInClient, in ? 1 : 0);
}

void appSetCursor(platform::CursorHandle cursor) {
    sAppState& state = appState();
    state.cursorFileName.clear();
    if (state.window.cursor && state.window.cursor != cursor) platform::DestroyCursor(state.window.cursor);
    state.window.cursor = cursor ? cursor : platform::ArrowCursor();
    platform::SetCursor(state.window.cursor);
}

void appSetCursorFromFile(const char* name) {
    appSetCursor(LoadCursorFile(name));  // a failed load installs the arrow
    if (name) appState().cursorFileName = std::string(name).substr(0, 1023);
}

platform::CursorHandle appLoadCursorImage(const char* path, int hotspotX, int hotspotY) {
    if (!appIsWindowsXPOrLater()) {
        gerrPrintf("Transparent cursor is supported only on Windows XP or later");
        return nullptr;
    }
    cFileImage* image = cFileImage::CreateByExtension(path ? path : "");
    if (!image) {
        gerrPrintf("Failed to create cursor image object (%s)",
                   platform::NativePath(path ? path : "").c_str());
        return nullptr;
    }
    void* bytes = nullptr;
    const size_t size = path && *path ? fileLoad(path, &bytes) : 0;
    if (size == 0 || image->LoadFromMemory(bytes, static_cast<unsigned>(size)) != 0) {
        gerrPrintf("Failed to load cursor image file %s", platform::NativePath(path ? path : "").c_str());
        memFree(bytes);
        delete image;
        return nullptr;
    }
    // Only the top-left 64 x 64 pixels can show, so only they are converted: an image of any
    // size costs the same small buffer. The rest of the cursor stays transparent.
    const int width = std::min(std::abs(image->GetWidth()), kCursorSize);
    const int height = std::min(std::abs(image->GetHeight()), kCursorSize);
    auto* pixels = static_cast<uint32_t*>(memAlloc(kCursorSize * kCursorSize * 4));
    std::memset(pixels, 0, kCursorSize * kCursorSize * 4);
    platform::CursorHandle cursor = nullptr;
    if (image->Blt(0, 0, width, height, pixels, 0, 0, 4, kCursorSize * 4, 8, 8, 8, 8, 16, 8, 0, 24) == 0)
        cursor = platform::CreateColorCursor(pixels, kCursorSize, kCursorSize, hotspotX, hotspotY);
    else
        gerrPrintf("Cannot load cursor data FileImage->Blt(): %s", platform::NativePath(path).c_str());
    memFree(pixels);
    memFree(bytes);
    delete image;
    return cursor;
}

void appGetCursorPos(int& x, int& y) {
    int screenX = 0, screenY = 0;
    platform::GetGlobalMousePosition(screenX, screenY);
    platform::ScreenToClient(appState().window.handle, screenX, screenY);
    sPoint logical;
    grScreenToLogic(logical, sPoint{screenX, screenY}, true);
    x = logical.x;
    y = logical.y;
}
