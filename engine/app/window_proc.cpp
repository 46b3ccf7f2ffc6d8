#include "engine/app/window_proc.h"

#include <optional>
#include <string>

#include "engine/app/cursor.h"
#include "engine/app/input.h"
#include "engine/app/ui/ui_flags.h"
#include "engine/core/app/app.h"
#include "engine/core/app/app_events.h"
#include "engine/core/app/app_state.h"
#include "engine/core/app/game_context.h"
#include "engine/core/app/window_placement.h"
#include "engine/core/events/event_queue.h"
#include "engine/core/http/http.h"
#include "engine/core/log/log.h"
#include "engine/core/log/typed_chars.h"
#include "engine/media/render/backend.h"
#include "engine/media/render/renderer.h"
#include "engine/media/sound/sound.h"
#include "engine/platform/window/key_state.h"
#include "engine/platform/window/message_queue.h"
#include "engine/platform/window/messages.h"
#include "engine/platform/window/screen_saver.h"

namespace {

// One call of the window procedure.
struct Message {
    platform::WindowHandle window;
    uint32_t id;
    uintptr_t wParam;
    intptr_t lParam;
};

// What a message handler answers: the procedure's result, or nothing to pass the message on to
// the default procedure.
using Answer = std::optional<intptr_t>;

// A client position from a mouse message, scaled down by SimulateScaleFactor; the halves are
// signed and travel separately.
sPoint ClientPoint(intptr_t lParam) {
    const int scale = appState().simulateScaleFactor;
    return sPoint{platform::PointX(lParam) / scale, platform::PointY(lParam) / scale};
}

void SetActive(int active, const char* logFormat, uintptr_t wParam) {
    sAppState& state = appState();
    const bool changed = state.active != active;
    state.active = active;
    gerrPrintf(logFormat, active, static_cast<int>(wParam));
    sndSetActive(active);
    if (!changed) return;
    appNotify(kInputNotification, kNotifyActivation, active);
    appSendActivationEvents(active);
}

// The window's end, its activation through size changes and focus, and the machine's suspend
// and resume.
Answer OnLifeAndActivation(const Message& m) {
    switch (m.id) {
        case WM_DESTROY:
            platform::PostQuitMessage(0);
            break;
        case WM_SIZE:
            SetActive(m.wParam == SIZE_MINIMIZED || m.wParam == SIZE_MAXHIDE ? 0 : 1,
                      "WM_SIZE gb_bActive=%d wParam=%d\n", m.wParam);
            if (m.wParam == SIZE_MAXIMIZED) appNotify(kInputNotification, kNotifyMaximised, 0);
            break;
        case WM_ACTIVATE:
            SetActive(m.wParam == WA_ACTIVE || m.wParam == WA_CLICKACTIVE ? 1 : 0,
                      "WM_ACTIVATE gb_bActive=%d wParam=%d\n", m.wParam);
            break;
        case WM_POWERBROADCAST:
            if (m.wParam == PBT_APMSUSPEND) appNotify(kInputNotification, kNotifySuspend, 0);
            if (m.wParam == PBT_APMRESUMEAUTOMATIC) appNotify(kInputNotification, kNotifyResume, 0);
            break;
        default:
            break;
    }
    return std::nullopt;
}

// A windowed move is remembered for the next start.
void OnPositionChanged(const Message& m) {
    const auto* position = reinterpret_cast<const platform::WindowPos*>(m.lParam);
    const sAppState& state = appState();
    if (position && !(position->flags & SWP_NOMOVE) && !(state.videoFlags & 1) && !state.window.external &&
        !platform::IsMinimized(m.window))
        appStoreWindowPosition(position->x, position->y);
}

// The frame's hit test also tells whether the pointer is over the client area.
intptr_t OnHitTest(const Message& m) {
    const intptr_t hit = platform::DefWindowProc(m.window, m.id, m.wParam, m.lParam);
    if (hit == HTCLIENT)
        appSetMouseInClient(1);
    else if (hit != HTNOWHERE)
        appSetMouseInClient(0);
    return hit;
}

// Painting (the renderer's own), position changes, the frame's system commands and the pointer
// over the frame.
Answer OnWindowFrame(const Message& m) {
    switch (m.id) {
        case WM_PAINT:
        case WM_ERASEBKGND:
            return 0;
        case WM_WINDOWPOSCHANGED:
            OnPositionChanged(m);
            break;
        case WM_SYSCOMMAND:
            if (m.wParam == SC_SIZE || m.wParam == SC_MOVE || m.wParam == SC_MONITORPOWER) return 1;
            break;
        case WM_NCHITTEST:
            return OnHitTest(m);
        case WM_NCMOUSEMOVE:
            appSetMouseInClient(0);
            break;
        default:
            break;
    }
    return std::nullopt;
}

Answer OnKeyboard(const Message& m) {
    switch (m.id) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            appInputKeyDown(static_cast<int>(m.wParam), static_cast<uint32_t>(m.lParam));
            if (m.id == WM_SYSKEYDOWN && m.wParam == VK_MENU) return 0;  // a lone Alt opens no menu
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            appInputKeyUp(static_cast<int>(m.wParam), static_cast<uint32_t>(m.lParam));
            break;
        default:
            break;
    }
    return std::nullopt;
}

// True when the character completed a diagnostic word, which then acts instead of the character.
bool RunTypedWord() {
    if (appIsWordTyped("grdbgout")) {
        grDBGOut();
    } else if (appIsWordTyped("snddbgout")) {
        sndDBGOut();
    } else if (appIsWordTyped("filedbgout")) {
    } else if (appIsWordTyped("uibound")) {
        uiShowBounds = !uiShowBounds;
    } else if (appIsWordTyped("uiedit")) {
        uiBroadcastInput = !uiBroadcastInput;
        uiShowBounds = !uiShowBounds;
    } else if (appIsWordTyped("showcursor")) {
        appShowCursor(!appState().cursorVisible);
    } else {
        return false;
    }
    return true;
}

void OnChar(uintptr_t wParam, intptr_t lParam) {
    appPushTypedChar(static_cast<int>(wParam));
    if (RunTypedWord()) return;
    if (appInputChar(static_cast<int>(wParam), static_cast<uint32_t>(lParam)) == 0)
        platform::MessageBeep(MB_ICONEXCLAMATION);
}

// Typed characters; those of the input method skip the diagnostic words and the refusal beep.
Answer OnCharacters(const Message& m) {
    switch (m.id) {
        case WM_CHAR:
            OnChar(m.wParam, m.lParam);
            break;
        case WM_IME_CHAR:
            appInputChar(static_cast<int>(m.wParam), static_cast<uint32_t>(m.lParam));
            break;
        default:
            break;
    }
    return std::nullopt;
}

void OnMouseMove(uintptr_t wParam, intptr_t lParam) {
    const sPoint position = ClientPoint(lParam);
    appSetMouseInClient(1);
    if (wParam == MK_LBUTTON) appSimulateTouch(WM_MOUSEMOVE, position.x, position.y);
    sAppState& state = appState();
    if (!state.window.loopStarted) return;
    sPoint logical;
    grScreenToLogic(logical, position, false);
    int width = 0, height = 0, bits = 0, fullscreen = 0;
    grGetVideoMode(width, height, bits, fullscreen);
    const bool outside = logical.x < 0 || logical.y < 0 || logical.x > width || logical.y > height;
    if (!fullscreen && width > 0 && height > 0 && outside) {
        // Dragged out of the logical screen: the held buttons are let go there.
        platform::ReleaseCapture();
        for (const int button : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON})
            if (platform::IsKeyDown(button)) appInputMouseUp(button, position.x, position.y);
    }
    appInputMouseMove(static_cast<int>(wParam), position.x, position.y);
}

// The button of a button message.
int ButtonOf(uint32_t message) {
    if (message <= WM_LBUTTONDBLCLK) return VK_LBUTTON;
    return message <= WM_RBUTTONDBLCLK ? VK_RBUTTON : VK_MBUTTON;
}

// A press takes the capture; a double click only presses again. The left button's press and
// release also drive the touch simulation.
void OnButtonDown(const Message& m, bool capture) {
    const sPoint position = ClientPoint(m.lParam);
    if (m.id == WM_LBUTTONDOWN) appSimulateTouch(WM_LBUTTONDOWN, position.x, position.y);
    if (capture) platform::SetCapture(m.window);
    appInputMouseDown(ButtonOf(m.id), position.x, position.y);
}

void OnButtonUp(const Message& m) {
    const sPoint position = ClientPoint(m.lParam);
    platform::ReleaseCapture();
    if (m.id == WM_LBUTTONUP) appSimulateTouch(WM_LBUTTONUP, position.x, position.y);
    appInputMouseUp(ButtonOf(m.id), position.x, position.y);
}

// The wheel's position is in screen pixels.
void OnWheel(const Message& m) {
    int x = platform::PointX(m.lParam), y = platform::PointY(m.lParam);
    platform::ScreenToClient(m.window, x, y);
    const int scale = appState().simulateScaleFactor;
    appInputMouseWheel(static_cast<int16_t>((m.wParam >> 16) & 0xFFFF), x / scale, y / scale);
}

Answer OnMouse(const Message& m) {
    switch (m.id) {
        case WM_MOUSEMOVE:
            OnMouseMove(m.wParam, m.lParam);
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            OnButtonDown(m, true);
            break;
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            OnButtonDown(m, false);
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            OnButtonUp(m);
            break;
        case WM_MOUSEWHEEL:
            OnWheel(m);
            break;
        default:
            break;
    }
    return std::nullopt;
}

// While full screen and active the display is kept awake; otherwise the screen saver may run.
void OnPlacementTimer() {
    const sAppState& state = appState();
    platform::InhibitScreenSaver((state.videoFlags & 1) && state.active);
}

// The placement timer, and the display and device changes that the cursor and the sound device
// follow.
Answer OnTimerAndDeviceChanges(const Message& m) {
    switch (m.id) {
        case WM_TIMER:
            if (m.wParam == kPlacementTimer) OnPlacementTimer();
            break;
        case WM_DISPLAYCHANGE:
            if (!appState().cursorFileName.empty())
                appSetCursorFromFile(std::string(appState().cursorFileName).c_str());
            break;
        case WM_DEVICECHANGE:
            sndCreateDevice();
            break;
        default:
            break;
    }
    return std::nullopt;
}

// The groups share no message, and each handler passes over the messages of the others; the
// first answer ends a message, and one that none answers goes on to the default procedure.
using Handler = Answer (*)(const Message&);
constexpr Handler kHandlers[] = {
    OnLifeAndActivation, OnWindowFrame, OnKeyboard, OnCharacters, OnMouse, OnTimerAndDeviceChanges,
};

intptr_t Default(const Message& m) {
    appHandleHttpMessage(m.window, m.id, m.wParam, m.lParam);
    return platform::DefWindowProc(m.window, m.id, m.wParam, m.lParam);
}

}  // namespace

void appSendActivationEvents(int active) {
    if (active) {
        appSendSimpleEvent(kEventActivated1, 0);
        appSendSimpleEvent(kEventActivated2, 0);
    } else {
        appSendSimpleEvent(kEventDeactivated1, 0);
        appSendSimpleEvent(kEventDeactivated2, 0);
    }
}

void appHandleHttpMessage(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                          intptr_t lParam) {
    if (message != kHttpCompletionMessage) return;
    appHTTPOnRequestComplete(static_cast<int32_t>(wParam), reinterpret_cast<QZHTTPRequest*>(lParam));
}

intptr_t appWndProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    const Message m{window, message, wParam, lParam};
    for (const Handler handler : kHandlers)
        if (const Answer answer = handler(m)) return *answer;
    return Default(m);
}
