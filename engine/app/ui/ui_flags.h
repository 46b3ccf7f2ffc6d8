#pragma once
// Engine-wide switches of the window tree's diagnostics, toggled by typed words.

// Outline every window the tree draws.
extern bool uiShowBounds;
// Hand key and wheel input to every child window instead of the active one.
extern bool uiBroadcastInput;
// Set by the first pointer move the window tree is handed: before it, the cursor's position
// says nothing about what lies under the pointer.
extern bool uiPointerMoved;
