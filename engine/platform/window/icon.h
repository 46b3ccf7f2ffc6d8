#pragma once
// Window icons made from pixels.
#include <cstdint>

#include "engine/platform/window/window.h"

namespace platform {

struct NativeIcon;
using IconHandle = NativeIcon*;

// An icon from width x height pixels 0xAARRGGBB, rows top first; null on failure.
IconHandle CreateIcon(const uint32_t* pixels, int width, int height);
void DestroyIcon(IconHandle icon);
// Shows the icon in the window's title bar and task switcher.
void SetWindowIcon(WindowHandle window, IconHandle icon);

}  // namespace platform
