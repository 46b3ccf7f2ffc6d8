#pragma once
// The program's main window on SDL2: creation with an OpenGL-capable surface, visibility,
// placement in client-area coordinates, full screen, and the desktop it lives on.
#include <cstdint>

namespace platform {

struct NativeWindow;
using WindowHandle = NativeWindow*;
using WindowProcedure = intptr_t (*)(WindowHandle window, uint32_t message, uintptr_t wParam,
                                     intptr_t lParam);

// Starts SDL's video and event subsystems (the screen saver stays allowed). Counted: each
// successful call needs one VideoQuit.
bool VideoInit();
void VideoQuit();
// SDL's text of the last failure.
const char* LastError();
// SDL's video driver while video is up ("x11", "wayland", "offscreen", ...), else empty.
const char* VideoDriverName();
// True when SDL found no display and fell back on its own to a driver without a screen; a
// driver asked for through SDL_VIDEODRIVER is what the user wanted.
bool VideoFellBackWithoutDisplay();

// Creates the hidden main window at (0, 0) with a 100 x 100 client area; the procedure receives
// its messages. Borderless when fullscreen is set (the renderer switches the mode itself).
// Null on failure (LastError says why).
WindowHandle CreateMainWindow(const char* title, bool fullscreen, WindowProcedure procedure);
// The main window, or null before creation and after destruction.
WindowHandle MainWindow();
bool IsWindow(WindowHandle window);
// Sends WM_DESTROY to the window's procedure, then destroys it.
void DestroyWindow(WindowHandle window);

void ShowWindow(WindowHandle window, bool show);
bool IsMinimized(WindowHandle window);
// Restores a minimised window, raises it and gives it the input focus.
void RestoreWindow(WindowHandle window);
// Whether the main window has the keyboard focus, as the focus events translated since its
// creation say (pushed events count too).
bool HasInputFocus(WindowHandle window);
// Places the client area at (x, y) with the given size.
void MoveWindow(WindowHandle window, int x, int y, int width, int height);
// Switches between windowed and full screen over the whole desktop.
bool SetWindowFullscreen(WindowHandle window, bool fullscreen);
void GetWindowPosition(WindowHandle window, int& x, int& y);

// The pointer's position on the desktop.
void GetGlobalMousePosition(int& x, int& y);
void ClientToScreen(WindowHandle window, int& x, int& y);
void ScreenToClient(WindowHandle window, int& x, int& y);

struct DesktopRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
// The size of the primary display's current mode; false (and 0 x 0) when there is none.
bool GetDesktopSize(int& width, int& height);
// The rectangle that holds every display; empty when there is none.
DesktopRect DesktopBounds();

}  // namespace platform
