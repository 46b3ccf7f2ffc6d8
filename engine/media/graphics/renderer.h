#pragma once
// The renderer's gr functions that the engine core calls.
// Interim: no device and no drawing yet. grInit places and shows the main window over a
// logical screen mapped one to one onto its pixels, and each frame sleeps to the next 1/60 s.
#include "engine/platform/window/window.h"

struct sPoint {
    int x = 0;
    int y = 0;
};

// Reads the texture-cache settings of [engine]; once, before the game's start.
void grLoadTextureCacheSettings();
// Starts graphics for a logical screen of width x height over the window (0 or null: the
// engine's main window); bit 0 of fullscreen selects full screen. Answers 0 on success.
int grInit(int width, int height, int bitsPerPixel, int fullscreen, int sync, platform::WindowHandle window);
void grDone(bool keepWindow);
bool grIsInited();
// Writes the renderer's statistics dump to the error log.
void grDBGOut();
// Maps a window-pixel point to the logical screen; with clamp, into [0, width] x [0, height].
void grScreenToLogic(sPoint& out, const sPoint& windowPoint, bool clamp);
// The logical size, bits and full-screen flag; zeros before graphics start.
void grGetVideoMode(int& width, int& height, int& bitsPerPixel, int& fullscreen);
// The size of the desktop's display mode.
void grGetDisplayMode(int& width, int& height);
// Opens and closes a frame; closing presents it.
bool grBeginFrame();
void grEndFrame(const char* leftBarImage = nullptr, const char* rightBarImage = nullptr);
