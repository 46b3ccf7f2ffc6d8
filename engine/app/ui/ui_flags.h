#pragma once
// Engine-wide switches of the window tree's diagnostics, toggled by typed words.

// Outline every window the tree draws.
extern bool uiShowBounds;
// Hand key and wheel input to every child window instead of the active one.
extern bool uiBroadcastInput;
