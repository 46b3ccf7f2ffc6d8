#pragma once
// Engine-wide switches of the window tree's diagnostics, toggled by typed words.
// Interim: only the flags; the window tree that reads them comes later.

// Outline every window the tree draws.
extern bool uiShowBounds;
// Hand key and wheel input to every child window instead of the active one.
extern bool uiBroadcastInput;
