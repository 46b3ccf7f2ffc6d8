#pragma once
// The input path from the window procedure to the application object: positions mapped from
// window pixels to the logical screen, typed characters filtered against the allowed set, and
// the multitouch simulation.
#include <cstdint>

void appInputKeyDown(int key, uint32_t keyData);
void appInputKeyUp(int key, uint32_t keyData);
// Delivers the character when appIsCharAllowed allows it; answers the filter's result.
int appInputChar(int character, uint32_t keyData);
// button: VK_LBUTTON, VK_RBUTTON or VK_MBUTTON; positions in window pixels.
void appInputMouseDown(int button, int x, int y);
void appInputMouseUp(int button, int x, int y);
void appInputMouseMove(int keyState, int x, int y);
// delta: signed, WHEEL_DELTA (120) per notch; the position in client pixels.
void appInputMouseWheel(int delta, int x, int y);

// The simulation of touches by the mouse (SimulateMultitouch 1) or by the held digit keys (2),
// for WM_LBUTTONDOWN, WM_LBUTTONUP and WM_MOUSEMOVE.
void appSimulateTouch(uint32_t windowMessage, int x, int y);
void appInputTouchBegin(const void* identity, int x, int y);
void appInputTouchMove(const void* identity, int x, int y);
void appInputTouchEnd(const void* identity, int x, int y);
// Forgets every touch and the touch counter (a new run of the life cycle).
void appResetTouches();

void appRouteInput(uint32_t message, uintptr_t wParam, intptr_t lParam);
void appRouteTouch(uint32_t message, uintptr_t wParam, intptr_t lParam);

// -1 below 32; 1 when the effective set begins with "*" or holds the character; 0 otherwise.
int appIsCharAllowed(int character);
// The allowed set (null or empty: the default set of letters and digits).
void appSetInputCharset(const char* utf8);
void appSetInputCharsetW(const char16_t* text);
// Empties the allowed set; the type itself has no effect here.
void appSetKeyboardType(int keyboardType);

// The window point mapped to the logical screen with clamping, packed as (y << 16) | x.
intptr_t appMapInputPosition(int x, int y);
