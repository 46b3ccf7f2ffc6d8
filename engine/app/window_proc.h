#pragma once
// The main window's procedure: activation and position tracking, keyboard, character, mouse
// and wheel input handed to the input layer, typed diagnostic words, and the HTTP completion
// message handed back to the HTTP client.
#include <cstdint>

#include "engine/platform/window/window.h"

// The window timer that keeps the screen saver away while the game runs full screen.
constexpr uintptr_t kPlacementTimer = 1001;

intptr_t appWndProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// For the HTTP completion message, hands the request back to the HTTP client.
void appHandleHttpMessage(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Sends the deactivation (kEventDeactivated1, kEventDeactivated2) or activation
// (kEventActivated1, kEventActivated2) events at once.
void appSendActivationEvents(int active);
