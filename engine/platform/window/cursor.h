#pragma once
// Mouse cursors: the system arrow, colour cursors built from pixels, and the cursor display
// count that decides whether the pointer shows over the window.
#include <cstdint>

namespace platform {

struct NativeCursor;
using CursorHandle = NativeCursor*;

// The shared system arrow (never destroyed by DestroyCursor).
CursorHandle ArrowCursor();
// A colour cursor from width x height pixels 0xAARRGGBB, rows top first; null when the video
// driver has no cursors or refuses it.
CursorHandle CreateColorCursor(const uint32_t* pixels, int width, int height, int hotspotX, int hotspotY);
void DestroyCursor(CursorHandle cursor);
// Makes the cursor the one shown over the window (null: the arrow).
void SetCursor(CursorHandle cursor);
CursorHandle GetCursor();
// Raises (show) or lowers the display count and answers it; the pointer shows while the count
// is 0 or more.
int ShowCursor(bool show);

}  // namespace platform
