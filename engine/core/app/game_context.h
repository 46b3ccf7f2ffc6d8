#pragma once
// The interface through which the engine drives the application object.
// Interim: only the weak-device question and the input hook so far; the life cycle completes it.
#include <cstdint>

class IQZEngineGameContext {
public:
    virtual ~IQZEngineGameContext() = default;
    // Input and notifications: 0 is a notification with its sub-code in wParam.
    virtual bool OnInput(uint32_t message, uintptr_t wParam, intptr_t lParam) { return false; }
    virtual bool IsWeakDevice() = 0;
};

// The registered application object, or null.
IQZEngineGameContext* appGetGameContext();
void appSetGameContext(IQZEngineGameContext* context);
