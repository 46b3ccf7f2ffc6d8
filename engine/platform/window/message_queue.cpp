/*
 * Feeds the main window's procedure from SDL events, messages posted as SDL user events, a quit
 * flag and a list of timers. A loop takes messages with PeekMessage, passes them to
 * DispatchMessage and calls WaitMessage once nothing is left. gPending, the quit flag and the
 * timers have no lock, so calls other than PostMessage belong on the thread that runs this loop.
 */
#include "engine/platform/window/message_queue.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/platform/system/clock.h"
#include "engine/platform/window/event_translator.h"
#include "engine/platform/window/sdl_window.h"

namespace platform {
namespace {

struct Timer {
    uintptr_t id;
    int64_t period;
    int64_t due;
};

std::deque<WindowMessage> gPending;
// WM_QUIT waits until every other message has been taken, as the system queue does.
bool gQuitPosted = false;
int gQuitCode = 0;
std::vector<Timer> gTimers;
int gBeeps = 0;

bool TakeDueTimer(WindowMessage& out) {
    const int64_t now = MonotonicMilliseconds();
    for (Timer& timer : gTimers) {
        if (timer.due > now) continue;
        // The next due time counts from now, so missed periods merge: with period 100 and due
        // 1000, a call at 1350 gives one message and sets due to 1450.
        timer.due = now + timer.period;
        out = WindowMessage{WM_TIMER, timer.id, 0};
        return true;
    }
    return false;
}

// -1 means no timer and 0 an overdue one; the cap of 1 << 30 keeps the result inside an int.
int MillisecondsToNextTimer() {
    if (gTimers.empty()) return -1;
    const int64_t now = MonotonicMilliseconds();
    int64_t next = gTimers.front().due;
    for (const Timer& timer : gTimers) next = std::min(next, timer.due);
    return static_cast<int>(std::clamp<int64_t>(next - now, 0, 1 << 30));
}

}  // namespace

bool PeekMessage(WindowMessage& out) {
    SDL_Event event;
    // Polling goes on past events that add nothing to gPending and stops once something is there,
    // leaving later events in SDL's queue.
    while (gPending.empty() && SDL_WasInit(SDL_INIT_EVENTS) && SDL_PollEvent(&event))
        TranslateEvent(event, gPending);
    if (!gPending.empty()) {
        out = gPending.front();
        gPending.pop_front();
        return true;
    }
    if (gQuitPosted) {
        gQuitPosted = false;
        out = WindowMessage{WM_QUIT, static_cast<uintptr_t>(gQuitCode), 0};
        return true;
    }
    return TakeDueTimer(out);
}

void WaitMessage() {
    if (!gPending.empty() || gQuitPosted || !SDL_WasInit(SDL_INIT_EVENTS)) return;
    // The null event pointer below leaves the event in SDL's queue for PeekMessage to translate.
    const int timeout = MillisecondsToNextTimer();
    if (timeout < 0)
        SDL_WaitEvent(nullptr);
    else if (timeout > 0)
        SDL_WaitEventTimeout(nullptr, timeout);
}

bool PostMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Reads only the atomic event type, which is 0 until VideoInit registers it. The handle is
    // tested for null and not sent along.
    if (!window || PostedMessageEventType() == 0) return false;
    SDL_Event event{};
    event.type = PostedMessageEventType();
    event.user.code = static_cast<int32_t>(message);
    event.user.data1 = reinterpret_cast<void*>(wParam);
    event.user.data2 = reinterpret_cast<void*>(lParam);
    return SDL_PushEvent(&event) == 1;
}

void PostQuitMessage(int exitCode) {
    gQuitPosted = true;
    gQuitCode = exitCode;
}

intptr_t DispatchMessage(const WindowMessage& message) {
    WindowHandle window = MainWindow();
    if (!window || !window->procedure) return 0;
    if (message.message == WM_WINDOWPOSCHANGED) {
        // The procedure gets a copy on the stack, so the pointer in lParam is valid only during
        // this call.
        WindowPos position = message.position;
        return window->procedure(window, message.message, message.wParam,
                                 reinterpret_cast<intptr_t>(&position));
    }
    return window->procedure(window, message.message, message.wParam, message.lParam);
}

intptr_t SendMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!IsWindow(window) || !window->procedure) return 0;
    return window->procedure(window, message, wParam, lParam);
}

intptr_t DefWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_NCHITTEST:
            return HTCLIENT;
        default:
            return 0;
    }
}

void SetTimer(WindowHandle window, uintptr_t id, uint32_t periodMilliseconds) {
    KillTimer(window, id);
    // A period of 0 becomes 1, or a loop that empties the queue would find the timer due each
    // time.
    const int64_t period = std::max<int64_t>(periodMilliseconds, 1);
    gTimers.push_back(Timer{id, period, MonotonicMilliseconds() + period});
}

void KillTimer(WindowHandle window, uintptr_t id) {
    // The window plays no part: ids are shared by all timers here.
    std::erase_if(gTimers, [id](const Timer& timer) { return timer.id == id; });
}

void SetCapture(WindowHandle window) {
    if (IsWindow(window)) SDL_CaptureMouse(SDL_TRUE);
}

void ReleaseCapture() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_CaptureMouse(SDL_FALSE);
}

void MessageBeep(unsigned type) {
    ++gBeeps;
}

int MessageBeepCount() {
    return gBeeps;
}

}  // namespace platform
