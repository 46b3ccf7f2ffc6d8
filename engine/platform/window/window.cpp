/*
 * Owns the single main window: a NativeWindow record pairs the SDL window with its procedure, and
 * gMainWindow holds the one handle IsWindow accepts. VideoInit comes before CreateMainWindow, and
 * DestroyWindow before the matching VideoQuit. Operations that test a handle with IsWindow do
 * nothing, or answer false or zero, for any other. Input focus is not asked of SDL but kept in a
 * flag that SetInputFocus writes.
 */
#include "engine/platform/window/window.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "engine/platform/window/key_state.h"
#include "engine/platform/window/messages.h"
#include "engine/platform/window/sdl_window.h"

namespace platform {
namespace {

// One mask for start and stop keeps SDL's count for each subsystem in step.
constexpr uint32_t kVideoSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
// Read by PostMessage on other threads (the HTTP worker).
std::atomic<uint32_t> gPostedMessageEventType{0};
NativeWindow* gMainWindow = nullptr;
bool gMainWindowFocused = false;

}  // namespace

bool VideoInit() {
    // SDL blocks the screen saver whenever video is up; the engine inhibits it only while it
    // runs full screen and active.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The first click into an inactive window is an ordinary click, as the engine expects.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(kVideoSubsystems) != 0) return false;
    // The event number is registered once and kept across later VideoQuit and VideoInit pairs. SDL
    // answers (Uint32)-1 when it has none left; that is stored as 0, which makes PostMessage
    // refuse, while VideoInit still succeeds.
    if (gPostedMessageEventType == 0) {
        const uint32_t type = SDL_RegisterEvents(1);
        gPostedMessageEventType = type == static_cast<uint32_t>(-1) ? 0 : type;
    }
    return true;
}

void VideoQuit() {
    SDL_QuitSubSystem(kVideoSubsystems);
}

const char* LastError() {
    return SDL_GetError();
}

const char* VideoDriverName() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

bool IsScreenlessVideoDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool VideoFellBackWithoutDisplay() {
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    // An empty SDL_VIDEODRIVER counts as unset. While video is down the driver is null and the
    // answer false.
    return IsScreenlessVideoDriver(SDL_GetCurrentVideoDriver()) && !(requested && *requested);
}

uint32_t PostedMessageEventType() {
    return gPostedMessageEventType;
}

WindowHandle CreateMainWindow(const char* title, bool fullscreen, WindowProcedure procedure) {
    if (gMainWindow) return nullptr;  // the engine has one main window
    uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (fullscreen) flags |= SDL_WINDOW_BORDERLESS;
    SDL_Window* sdl = SDL_CreateWindow(title ? title : "", 0, 0, 100, 100, flags);
    if (!sdl) return nullptr;
    gMainWindow = new NativeWindow{sdl, procedure};
    // Stays false until SetInputFocus reports otherwise, even if an earlier window had the focus.
    gMainWindowFocused = false;
    ResetKeyState();
    SDL_StartTextInput();
    return gMainWindow;
}

WindowHandle MainWindow() {
    return gMainWindow;
}

SDL_Window* SdlWindowOf(WindowHandle window) {
    // Only null is tested here, so the handle must belong to a live window.
    return window ? window->sdl : nullptr;
}

bool IsWindow(WindowHandle window) {
    return window && window == gMainWindow;
}

void DestroyWindow(WindowHandle window) {
    if (!IsWindow(window)) return;
    // The procedure runs while gMainWindow is still set, so IsWindow still accepts the handle
    // during WM_DESTROY. Messages left in the queue afterwards find no main window, and
    // DispatchMessage answers 0 for them.
    if (window->procedure) window->procedure(window, WM_DESTROY, 0, 0);
    SDL_DestroyWindow(window->sdl);
    gMainWindow = nullptr;
    delete window;
}

void ShowWindow(WindowHandle window, bool show) {
    if (!IsWindow(window)) return;
    if (show)
        SDL_ShowWindow(window->sdl);
    else
        SDL_HideWindow(window->sdl);
}

bool IsMinimized(WindowHandle window) {
    return IsWindow(window) && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_MINIMIZED) != 0;
}

void RestoreWindow(WindowHandle window) {
    if (!IsWindow(window)) return;
    SDL_RestoreWindow(window->sdl);
    SDL_RaiseWindow(window->sdl);
}

bool HasInputFocus(WindowHandle window) {
    return IsWindow(window) && gMainWindowFocused;
}

void SetInputFocus(bool focused) {
    gMainWindowFocused = focused;
}

void MoveWindow(WindowHandle window, int x, int y, int width, int height) {
    if (!IsWindow(window)) return;
    // SDL rejects sizes below 1, so a request for 0 x 600 becomes 1 x 600.
    SDL_SetWindowSize(window->sdl, std::max(width, 1), std::max(height, 1));
    SDL_SetWindowPosition(window->sdl, x, y);
}

bool SetWindowFullscreen(WindowHandle window, bool fullscreen) {
    if (!IsWindow(window)) return false;
    SDL_SetWindowBordered(window->sdl, fullscreen ? SDL_FALSE : SDL_TRUE);
    // Where no window manager carries out the request, and for a window not yet shown, the
    // desktop-sized full screen leaves the window as it was: it is laid over the display first.
    SDL_Rect display;
    // A failed display lookup gives a negative index, which std::max turns into display 0. The
    // window's earlier rectangle is not saved here.
    if (fullscreen &&
        SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window->sdl), 0), &display) == 0) {
        SDL_SetWindowPosition(window->sdl, display.x, display.y);
        SDL_SetWindowSize(window->sdl, display.w, display.h);
    }
    return SDL_SetWindowFullscreen(window->sdl, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

void GetWindowPosition(WindowHandle window, int& x, int& y) {
    x = y = 0;
    if (IsWindow(window)) SDL_GetWindowPosition(window->sdl, &x, &y);
}

void GetGlobalMousePosition(int& x, int& y) {
    x = y = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_GetGlobalMouseState(&x, &y);
}

void ClientToScreen(WindowHandle window, int& x, int& y) {
    int left = 0, top = 0;
    // Without a valid window the offset is (0, 0) and the point stays as it is. With the window at
    // (300, 200), client point (10, 20) becomes (310, 220).
    GetWindowPosition(window, left, top);
    x += left;
    y += top;
}

void ScreenToClient(WindowHandle window, int& x, int& y) {
    int left = 0, top = 0;
    GetWindowPosition(window, left, top);
    x -= left;
    y -= top;
}

bool GetDesktopSize(int& width, int& height) {
    width = height = 0;
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    width = mode.w;
    height = mode.h;
    return true;
}

DesktopRect DesktopBounds() {
    DesktopRect bounds;
    bool any = false;
    for (int i = 0, count = SDL_GetNumVideoDisplays(); i < count; ++i) {
        SDL_Rect rect{};
        if (SDL_GetDisplayBounds(i, &rect) != 0) continue;
        // The first display found replaces the zero rectangle, which would otherwise pull the
        // origin into the union. Displays of 1920 x 1080 at (0, 0) and 1280 x 1024 at (-1280, 0)
        // give left -1280, top 0, right 1920, bottom 1080.
        if (!any) {
            bounds = {rect.x, rect.y, rect.x + rect.w, rect.y + rect.h};
            any = true;
            continue;
        }
        bounds.left = std::min(bounds.left, rect.x);
        bounds.top = std::min(bounds.top, rect.y);
        bounds.right = std::max(bounds.right, rect.x + rect.w);
        bounds.bottom = std::max(bounds.bottom, rect.y + rect.h);
    }
    return bounds;
}

}  // namespace platform
