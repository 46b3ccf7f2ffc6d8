#pragma once
// The state of keys and mouse buttons as the window layer last translated them. SDL's own
// state does not follow events pushed into its queue, so the layer keeps this itself.

namespace platform {

// True while the virtual key (or mouse button VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, ...) is down.
// The generic VK_SHIFT, VK_CONTROL and VK_MENU are down while either of their keys is.
bool IsKeyDown(int virtualKey);

// Records a key or button change. sideKey is the left or right form of a modifier (VK_LSHIFT,
// VK_RCONTROL, ...) and 0 for every other key.
void SetKeyDown(int virtualKey, int sideKey, bool down);

// Forgets every key and button (a new window starts with nothing held).
void ResetKeyState();

}  // namespace platform
