#pragma once
// Sizing and placing the main window for the renderer, its icons, and the windowed position
// that the settings keep.
#include "engine/platform/window/icon.h"

struct sWindowRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Sizes the window's client area to width x height and places it: over the whole screen in
// full screen, else at the stored position (centred when none is stored, moved onto the
// desktop when no display shows it). The renderer calls it when it starts or changes mode.
void appSetWindowPositionAdj(int width, int height);
// The target rectangle for an outer size on a screen; updates the stored position when it
// centres the window.
sWindowRect appComputeWindowRect(int outerWidth, int outerHeight, int screenWidth, int screenHeight,
                                 bool fullscreen);
// Records a windowed position (nothing in full screen).
void appStoreWindowPosition(int x, int y);
// Stores the icon (which: 1 big, 0 small) and shows it on the window when both exist.
void appSetWindowIcon(platform::IconHandle icon, int which);
// The system is new enough for colour cursors (always, here).
bool appIsWindowsXPOrLater();
