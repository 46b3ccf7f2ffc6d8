#pragma once
// The window tree's input entry points: each offers the message to the registered windows in
// order, then to uiActiveWindow, and returns the first non-zero result (0 when none).
#include <cstdint>
#include <vector>

class UIWnd;

// Windows offered every input before the active one; unregistered entries become null and are
// erased after each dispatch.
std::vector<UIWnd*>& uiWindowList();
void uiUnregisterWindow(UIWnd* window);
void uiPurgeWindowList();

int uiOnKeyDown(uintptr_t key, intptr_t lParam);
int uiOnKeyUp(uintptr_t key, intptr_t lParam);
int uiOnChar(uintptr_t code, intptr_t lParam);
int uiOnMouseMove(uintptr_t wParam, intptr_t lParam);
int uiOnMouseWheel(float notches, uintptr_t wParam, intptr_t lParam);

// Hands key down (256), key up (257), character (258), mouse move (512) and wheel (522; notches
// from the signed high 16 bits of wParam / 120) to the entry points above; other messages are
// left alone. The result is the entry point's, 0 for the others.
int uiForwardMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
