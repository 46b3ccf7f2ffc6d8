#pragma once
// The main window's message queue: SDL events become window messages in arrival order, posted
// messages (from any thread) and the quit message join them, and due timers come last.
#include <cstdint>

#include "engine/platform/window/messages.h"
#include "engine/platform/window/window.h"

namespace platform {

// Removes the next message into out; false when none is waiting.
bool PeekMessage(WindowMessage& out);
// Blocks until a message (or a due timer) is waiting.
void WaitMessage();
// Queues a message for the main window; safe from any thread. False when it could not be queued.
bool PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Queues WM_QUIT with the exit code in wParam.
void PostQuitMessage(int exitCode);

// Hands a message taken from the queue to the main window's procedure.
intptr_t DispatchMessage(const WindowMessage& message);
// Calls the window's procedure at once.
intptr_t SendMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// What a window does with a message its procedure leaves alone: WM_CLOSE destroys it,
// WM_NCHITTEST answers HTCLIENT (the layer only sends it when the pointer enters the client).
intptr_t DefWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// A repeating WM_TIMER with the id in wParam, due every period milliseconds.
void SetTimer(WindowHandle window, uintptr_t id, uint32_t periodMilliseconds);
void KillTimer(WindowHandle window, uintptr_t id);

// Keeps the pointer's events with the window while a button is held outside it.
void SetCapture(WindowHandle window);
void ReleaseCapture();

// The warning sound of a refused key. SDL has no system sound: the layer only counts them.
void MessageBeep(unsigned type);
int MessageBeepCount();

}  // namespace platform
