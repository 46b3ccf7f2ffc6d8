/*
 * Keeps the one sAppState of the process and the small functions that read and write it. The state
 * is built on the first appState() call, and each accessor goes through that call again, so a
 * reset or a changed field shows at the next read. Notifications go on to the game context, if
 * there is one.
 */
#include "engine/core/app/app_state.h"

#include <algorithm>
#include <cstring>

#include "engine/core/app/app.h"
#include "engine/core/app/game_context.h"
#include "engine/platform/window/window.h"

sAppState& appState() {
    static sAppState state;
    return state;
}

void appResetState() {
    sAppState& state = appState();
    state.instanceLock.Release();
    // The state is rebuilt in the same storage, so references from appState() reach the new
    // fields, but pointers into its old strings are dead.
    state.~sAppState();
    new (&state) sAppState();
}

platform::WindowHandle appGetWindow() {
    return appState().window.handle;
}
int appIsActive() {
    return appState().active;
}
int appIsFullscreen() {
    return appState().videoFlags;
}
// Returns the masked bits, not 0 or 1: mask 4 gives 4 when set.
int appHasVideoFlag(int mask) {
    return appState().videoFlags & mask;
}
void appSetVideoFlags(int flags) {
    appState().videoFlags = flags;
}

void appGetDesktopSize(int& width, int& height) {
    platform::GetDesktopSize(width, height);
}

void appGetInterfaceScale(float& x, float& y) {
    x = appState().interfaceScaleX;
    y = appState().interfaceScaleY;
}

int appGetSpriteQuality() {
    return appState().spriteQuality;
}
void appSetShowFPS(bool show) {
    appState().showFPS = show;
}
bool appGetShowFPS() {
    return appState().showFPS;
}

void appNotify(uint32_t message, uintptr_t subCode, intptr_t value) {
    if (IQZEngineGameContext* context = appGetGameContext()) context->OnInput(message, subCode, value);
}

void appSetBasePath(const char* path) {
    // Null becomes an empty path, not the default ".".
    appState().basePath = path ? path : "";
}
const char* appGetBasePath() {
    return appState().basePath.c_str();
}

void appGetBasePathCopy(char* buffer, size_t size) {
    if (!buffer || size == 0) return;
    const std::string& path = appState().basePath;
    // One byte is kept for the terminator: "assets" in a buffer of 4 becomes "ass".
    const size_t length = std::min(path.size(), size - 1);
    std::memcpy(buffer, path.data(), length);
    buffer[length] = '\0';
}
