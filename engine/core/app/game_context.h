#pragma once
// The interface through which the engine drives the application object. The slot order is
// the engine's contract with the game; the engine never deletes the object.
#include <cstdint>

// OnInput messages of their own; keys, buttons, characters and the mouse arrive as the window
// messages of the same numbers.
enum : uint32_t {
    kInputNotification = 0,
    kInputTouchBegin = 769,  // wParam the touch's number
    kInputTouchMove = 770,
    kInputTouchEnd = 771,
};

// Sub-codes of kInputNotification.
enum : uintptr_t {
    kNotifyMouseInClient = 3,  // lParam 1 when the pointer entered the client area, 0 when it left
    kNotifyActivation = 4,     // lParam the new active state
    kNotifyMaximised = 6,
    kNotifySuspend = 7,
    kNotifyResume = 8,
    kNotifyDeviceReset = 0x314,  // the render device was reset and its objects restored
};

// OnMessage codes.
enum : int {
    kAppMessageDeactivated1 = 1,
    kAppMessageDeactivated2 = 2,
    kAppMessageActivated1 = 3,
    kAppMessageActivated2 = 4,
    kAppMessageStarted = 5,
    // The second call of an HTTP result: the part of it that matters most.
    kAppMessageHttpFinishedPath = 7,     // the downloaded file's path
    kAppMessageHttpOtherResultData = 8,  // the result's data buffer
    kAppMessageHttpFailedStatus = 9,     // the status, in place of a pointer
    kAppMessageCheat = 13,               // second: the cheat's text
    // The first call of an HTTP result: the whole result record.
    kAppMessageHttpFinished = 14,
    kAppMessageHttpOtherResult = 15,
    kAppMessageHttpFailed = 16,
    kAppMessageLocalNotification = 17,  // second: the notification's text
    kAppMessageCode18 = 18,
    kAppMessageRestoreCDSSession = 19,  // second: the session's text
    // second: the text of a remote-notification registration (first is 1) or of a basic error.
    kAppMessageRegistrationOrError = 20,
    kAppMessageShutdown = 21,  // at shutdown, once the window settings are saved
};

class IQZEngineGameContext {
public:
    // Once, after the engine's start-up; the result is ignored.
    virtual bool OnInit() { return true; }
    // Once, after the message loop has ended.
    virtual void OnExit() {}
    // Once per frame; true asks the engine to close the window and end the program.
    virtual bool OnFrame() { return false; }
    // Input and notifications: 256/257 (WM_KEYDOWN/WM_KEYUP) key or button down/up, 258
    // (WM_CHAR) character, 512 (WM_MOUSEMOVE) mouse move, 522 (WM_MOUSEWHEEL) wheel, 769-771
    // (kInputTouchBegin..kInputTouchEnd) touch, 0 (kInputNotification) notification with its
    // sub-code (kNotify...) in wParam. Positions are logical, packed as (y << 16) | x. The
    // result is ignored.
    virtual bool OnInput(uint32_t message, uintptr_t wParam, intptr_t lParam) { return false; }
    // Engine events as message codes (kAppMessage...); true when handled.
    virtual bool OnMessage(int code, const void* first, const void* second) { return false; }
    // Asked once by the layered settings: true selects the weak-device settings layers.
    virtual bool IsWeakDevice() = 0;
    // Four hooks the engine never calls; they keep the slot order.
    virtual void OnReservedHook3(int, int, int) {}
    virtual void OnReservedHook0() {}
    virtual void OnReservedHook6(int, int, int, int, int, int) {}
    virtual void OnReservedHook4(int, int, int, int) {}
    // A notification code of the asset updater.
    virtual void OnAssetsUpdaterNotification(int code) {}

protected:
    ~IQZEngineGameContext() = default;
};

// The registered application object, or null.
IQZEngineGameContext* appGetGameContext();
void appSetGameContext(IQZEngineGameContext* context);
