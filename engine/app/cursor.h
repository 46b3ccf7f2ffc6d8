#pragma once
// The application cursor, its visibility inside and outside the client area, and the cursor
// position on the logical screen.
#include <cstdint>

#include "engine/platform/window/cursor.h"

// The game's switch: ShowCursor only when the flag changes.
void appShowCursor(bool show);
// The client-area switch, driven by appSetMouseInClient.
void appShowSystemCursor(bool show);
// The pointer entered (1) or left (0) the client area.
void appSetMouseInClient(int inside);
// Installs the application cursor (null: the arrow), destroying the previous one.
void appSetCursor(platform::CursorHandle cursor);
// Loads a cursor file (its first image and hot spot), installs it and remembers its name; a
// file that cannot be loaded installs the arrow.
void appSetCursorFromFile(const char* name);
// A 64 x 64 colour cursor from an image file, or null (each failure is in the error log).
platform::CursorHandle appLoadCursorImage(const char* path, int hotspotX, int hotspotY);
// The pointer position on the logical screen, clamped to it.
void appGetCursorPos(int& x, int& y);
// The pointer's logical position while it lies over the logical screen; false elsewhere, where a
// clamped position would name a point the pointer is not over.
bool appGetCursorPosOnScreen(int& x, int& y);

constexpr int kCursorSize = 64;
