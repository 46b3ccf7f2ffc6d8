#pragma once
#include <cstdint>

// Application services used throughout the engine: base folder, clock and message boxes.
// Interim: the base folder is ".", the clock is the monotonic clock and every message box
// is logged and answers its first button until the application life cycle is built.

// The program's base folder ("." in this program).
const char* appGetBasePath();
// Milliseconds since the timer was started.
float appGetTime();

// IQZEngineGameContext::OnInput(message, subCode, value) at once.
void appNotify(uint32_t message, uintptr_t subCode, intptr_t value);

// Receives 0 for the first button, 1 for the second, 2 for the third, -1 for anything else.
using appMessageBoxCallback = void (*)(int result);
void appMessageBox(const char* caption, const char* text, const char* first, const char* second = nullptr,
                   appMessageBoxCallback callback = nullptr);
