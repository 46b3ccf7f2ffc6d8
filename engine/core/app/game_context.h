#pragma once
// The interface through which the engine drives the application object. The slot order is
// the engine's contract with the game; the engine never deletes the object.
#include <cstdint>

class IQZEngineGameContext {
public:
    // Once, after the engine's start-up; the result is ignored.
    virtual bool OnInit() { return true; }
    // Once, after the message loop has ended.
    virtual void OnExit() {}
    // Once per frame; true asks the engine to close the window and end the program.
    virtual bool OnFrame() { return false; }
    // Input and notifications: 256/257 key or button down/up, 258 character, 512 mouse move,
    // 522 wheel, 769-771 touch, 0 notification (sub-code in wParam). Positions are logical,
    // packed as (y << 16) | x. The result is ignored.
    virtual bool OnInput(uint32_t message, uintptr_t wParam, intptr_t lParam) { return false; }
    // Engine events as message codes; true when handled.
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
