#include "engine/core/app/window_placement.h"

#include <algorithm>

#include "engine/core/app/app.h"
#include "engine/core/app/app_state.h"
#include "engine/core/log/log.h"

namespace {

// A stored position no display shows (a monitor was removed) is brought back onto the desktop.
void KeepOnDesktop(sWindowRect& rect) {
    const platform::DesktopRect desktop = platform::DesktopBounds();
    if (desktop.right <= desktop.left || desktop.bottom <= desktop.top) return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int left = std::clamp(rect.left, desktop.left, std::max(desktop.left, desktop.right - width));
    const int top = std::clamp(rect.top, desktop.top, std::max(desktop.top, desktop.bottom - height));
    rect = {left, top, left + width, top + height};
}

}  // namespace

sWindowRect appComputeWindowRect(int outerWidth, int outerHeight, int screenWidth, int screenHeight,
                                 bool fullscreen) {
    if (fullscreen) return {0, 0, screenWidth, screenHeight};
    sAppState& state = appState();
    if (state.windowLeft <= kWindowPositionUnset || state.windowTop <= kWindowPositionUnset) {
        state.windowLeft = (screenWidth - outerWidth) / 2;
        state.windowTop = (screenHeight - outerHeight) / 2;
    }
    return {state.windowLeft, state.windowTop, state.windowLeft + outerWidth, state.windowTop + outerHeight};
}

void appSetWindowPositionAdj(int width, int height) {
    sAppState& state = appState();
    platform::WindowHandle window = state.window.handle;
    if (!window || state.window.external) return;
    gerrPrintf("appSetWindowPositionAdj - START\n");
    // SDL places windows by their client area, so the outer size is the client size.
    int screenWidth = 0, screenHeight = 0;
    platform::GetDesktopSize(screenWidth, screenHeight);
    const bool fullscreen = (state.videoFlags & 1) != 0;
    sWindowRect rect = appComputeWindowRect(width, height, screenWidth, screenHeight, fullscreen);
    // In full screen the window layer's mode covers the desktop by itself.
    if (!fullscreen) {
        KeepOnDesktop(rect);
        appStoreWindowPosition(rect.left, rect.top);
        platform::MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
    gerrPrintf("appSetWindowPositionAdj: l=%d t=%d w=%d h=%d\n", rect.left, rect.top, rect.right - rect.left,
               rect.bottom - rect.top);
}

void appStoreWindowPosition(int x, int y) {
    sAppState& state = appState();
    if (state.videoFlags & 1) return;
    state.windowLeft = x;
    state.windowTop = y;
}

void appSetWindowIcon(platform::IconHandle icon, int which) {
    if (!icon) return;
    sAppState& state = appState();
    if (which == 1)
        state.window.bigIcon = icon;
    else if (which == 0)
        state.window.smallIcon = icon;
    else
        return;
    // The desktop shows one icon per window: the big one when there is one.
    if (state.window.handle && (which == 1 || !state.window.bigIcon))
        platform::SetWindowIcon(state.window.handle, icon);
}

bool appIsWindowsXPOrLater() {
    return true;
}
