/*
 * Routes the main window's messages into engine input, activation, sound, cursor and HTTP
 * handling. appWndProc picks a case per message; a case that breaks goes on to Default, which
 * tries the message as an HTTP completion and then gives it to the window layer, while a case that
 * returns skips both. Button and move cases turn the packed position into scaled client
 * coordinates before they feed ordinary input and, for the left button, touch simulation. The
 * flags that decide a message's effect, such as active and videoFlags, live in the shared
 * appState().
 */
#include "engine/core/app/window_proc.h"

#include <string>

#include "engine/core/app/app.h"
#include "engine/core/app/app_events.h"
#include "engine/core/app/app_state.h"
#include "engine/core/app/cursor.h"
#include "engine/core/app/game_context.h"
#include "engine/core/app/input.h"
#include "engine/core/app/window_placement.h"
#include "engine/core/events/event_queue.h"
#include "engine/core/http/http.h"
#include "engine/core/log/log.h"
#include "engine/core/log/typed_chars.h"
#include "engine/core/ui/ui_flags.h"
#include "engine/media/render/backend.h"
#include "engine/media/render/renderer.h"
#include "engine/media/sound/sound.h"
#include "engine/platform/window/key_state.h"
#include "engine/platform/window/message_queue.h"
#include "engine/platform/window/messages.h"
#include "engine/platform/window/screen_saver.h"

namespace {

// A client position from a mouse message, scaled down by SimulateScaleFactor; the halves are
// signed and travel separately.
sPoint ClientPoint(intptr_t lParam) {
    // The scale must not be zero. Division drops the fraction toward zero: with scale 2, (101, -3)
    // becomes (50, -1).
    const int scale = appState().simulateScaleFactor;
    return sPoint{platform::PointX(lParam) / scale, platform::PointY(lParam) / scale};
}

// WM_SIZE and WM_ACTIVATE both come here and may report the same state twice. Sound hears of each
// report, but the game's notification and the activation events go out only on a change. The new
// state is stored first, so their handlers already read it.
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

void OnMouseMove(uintptr_t wParam, intptr_t lParam) {
    const sPoint position = ClientPoint(lParam);
    appSetMouseInClient(1);
    // The comparison is exact: with Ctrl, Shift or a second button held, wParam carries more bits
    // and no touch move is simulated.
    if (wParam == MK_LBUTTON) appSimulateTouch(WM_MOUSEMOVE, position.x, position.y);
    sAppState& state = appState();
    if (!state.window.loopStarted) return;
    sPoint logical;
    grScreenToLogic(logical, position, false);
    int width = 0, height = 0, bits = 0, fullscreen = 0;
    grGetVideoMode(width, height, bits, fullscreen);
    // A position equal to width or height still counts as inside.
    const bool outside = logical.x < 0 || logical.y < 0 || logical.x > width || logical.y > height;
    if (!fullscreen && width > 0 && height > 0 && outside) {
        // Dragged out of the logical screen: the held buttons are let go there.
        platform::ReleaseCapture();
        // Without the capture, a release outside the window might not arrive here and the button
        // would stay down for the input layer, so each held one is released now, before the move
        // is reported.
        for (const int button : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON})
            if (platform::IsKeyDown(button)) appInputMouseUp(button, position.x, position.y);
    }
    appInputMouseMove(static_cast<int>(wParam), position.x, position.y);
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
        // Both flags are flipped, not set: if "uibound" had already turned the bounds on, "uiedit"
        // turns them off.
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
    // The character is pushed first so that a word can match on its last letter. The earlier
    // letters have by then gone to the input as ordinary characters; only the completing one is
    // withheld.
    appPushTypedChar(static_cast<int>(wParam));
    if (RunTypedWord()) return;
    if (appInputChar(static_cast<int>(wParam), static_cast<uint32_t>(lParam)) == 0)
        platform::MessageBeep(MB_ICONEXCLAMATION);
}

// While full screen and active the display is kept awake; otherwise the screen saver may run.
void OnPlacementTimer() {
    // Bit 0 of videoFlags means full screen.
    const sAppState& state = appState();
    platform::InhibitScreenSaver((state.videoFlags & 1) && state.active);
}

// The HTTP step ignores messages that are not its own, so everything can pass through it before
// the default handling.
intptr_t Default(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    appHandleHttpMessage(window, message, wParam, lParam);
    return platform::DefWindowProc(window, message, wParam, lParam);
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
    // For this message wParam holds a signed 32-bit value and lParam the request's pointer; in
    // other messages lParam means something else and must not be cast.
    if (message != kHttpCompletionMessage) return;
    appHTTPOnRequestComplete(static_cast<int32_t>(wParam), reinterpret_cast<QZHTTPRequest*>(lParam));
}

intptr_t appWndProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case WM_DESTROY:
            platform::PostQuitMessage(0);
            break;
        case WM_SIZE:
            // Minimised, or hidden behind another maximised window, counts as inactive; any other
            // size report, a plain resize included, counts as active.
            SetActive(wParam == SIZE_MINIMIZED || wParam == SIZE_MAXHIDE ? 0 : 1,
                      "WM_SIZE gb_bActive=%d wParam=%d\n", wParam);
            if (wParam == SIZE_MAXIMIZED) appNotify(kInputNotification, kNotifyMaximised, 0);
            break;
        case WM_ACTIVATE:
            SetActive(wParam == WA_ACTIVE || wParam == WA_CLICKACTIVE ? 1 : 0,
                      "WM_ACTIVATE gb_bActive=%d wParam=%d\n", wParam);
            break;
        case WM_PAINT:
        case WM_ERASEBKGND:
            return 0;
        case WM_WINDOWPOSCHANGED: {
            const auto* position = reinterpret_cast<const platform::WindowPos*>(lParam);
            const sAppState& state = appState();
            // Only a real windowed move is stored; a minimised or full-screen position would
            // overwrite the place the window should return to.
            if (position && !(position->flags & SWP_NOMOVE) && !(state.videoFlags & 1) &&
                !state.window.external && !platform::IsMinimized(window))
                appStoreWindowPosition(position->x, position->y);
            break;
        }
        case WM_DISPLAYCHANGE:
            // The name is copied because the call may assign cursorFileName, which would
            // invalidate a pointer into it.
            if (!appState().cursorFileName.empty())
                appSetCursorFromFile(std::string(appState().cursorFileName).c_str());
            break;
        case WM_NCHITTEST: {
            const intptr_t hit = platform::DefWindowProc(window, message, wParam, lParam);
            if (hit == HTCLIENT)
                appSetMouseInClient(1);
            else if (hit != HTNOWHERE)
                appSetMouseInClient(0);
            return hit;
        }
        case WM_NCMOUSEMOVE:
            appSetMouseInClient(0);
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            appInputKeyDown(static_cast<int>(wParam), static_cast<uint32_t>(lParam));
            if (message == WM_SYSKEYDOWN && wParam == VK_MENU) return 0;  // a lone Alt opens no menu
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            appInputKeyUp(static_cast<int>(wParam), static_cast<uint32_t>(lParam));
            break;
        case WM_CHAR:
            OnChar(wParam, lParam);
            break;
        case WM_IME_CHAR:
            // IME characters skip the typed-word check and the beep.
            appInputChar(static_cast<int>(wParam), static_cast<uint32_t>(lParam));
            break;
        case WM_SYSCOMMAND:
            // Returning here keeps these commands from the default handling.
            if (wParam == SC_SIZE || wParam == SC_MOVE || wParam == SC_MONITORPOWER) return 1;
            break;
        case WM_TIMER:
            if (wParam == kPlacementTimer) OnPlacementTimer();
            break;
        case WM_MOUSEMOVE:
            OnMouseMove(wParam, lParam);
            break;
        case WM_LBUTTONDOWN: {
            const sPoint position = ClientPoint(lParam);
            appSimulateTouch(WM_LBUTTONDOWN, position.x, position.y);
            platform::SetCapture(window);
            appInputMouseDown(VK_LBUTTON, position.x, position.y);
            break;
        }
        // The second press of a double click reaches the input as an ordinary button down.
        case WM_LBUTTONDBLCLK: {
            const sPoint position = ClientPoint(lParam);
            appInputMouseDown(VK_LBUTTON, position.x, position.y);
            break;
        }
        case WM_LBUTTONUP: {
            const sPoint position = ClientPoint(lParam);
            platform::ReleaseCapture();
            appSimulateTouch(WM_LBUTTONUP, position.x, position.y);
            appInputMouseUp(VK_LBUTTON, position.x, position.y);
            break;
        }
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            // Capture lets the release arrive even when the pointer has left the window. Double
            // clicks enter below this step.
            platform::SetCapture(window);
            [[fallthrough]];
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK: {
            const sPoint position = ClientPoint(lParam);
            // The right button's messages are numbered below the middle one's: 516 and 518 give
            // VK_RBUTTON, 519 and 521 give VK_MBUTTON.
            appInputMouseDown(message <= WM_RBUTTONDBLCLK ? VK_RBUTTON : VK_MBUTTON, position.x, position.y);
            break;
        }
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            const sPoint position = ClientPoint(lParam);
            platform::ReleaseCapture();
            appInputMouseUp(message == WM_RBUTTONUP ? VK_RBUTTON : VK_MBUTTON, position.x, position.y);
            break;
        }
        case WM_MOUSEWHEEL: {
            int x = platform::PointX(lParam), y = platform::PointY(lParam);
            // Wheel messages carry screen coordinates, unlike the other mouse messages, so they
            // are converted before scaling.
            platform::ScreenToClient(window, x, y);
            const int scale = appState().simulateScaleFactor;
            // The high word is a signed distance: 0xFF88 becomes -120, a notch toward the user.
            appInputMouseWheel(static_cast<int16_t>((wParam >> 16) & 0xFFFF), x / scale, y / scale);
            break;
        }
        case WM_POWERBROADCAST:
            if (wParam == PBT_APMSUSPEND) appNotify(kInputNotification, kNotifySuspend, 0);
            if (wParam == PBT_APMRESUMEAUTOMATIC) appNotify(kInputNotification, kNotifyResume, 0);
            break;
        case WM_DEVICECHANGE:
            sndCreateDevice();
            break;
        default:
            break;
    }
    return Default(window, message, wParam, lParam);
}
