#pragma once
// How the back buffer (top-left origin, rows top to bottom) lies on the framebuffer the device
// draws into (OpenGL's bottom-left origin, rows bottom to top). The back buffer covers the whole
// framebuffer; where their sizes differ it is stretched over it, as a present stretches a back
// buffer over a window of another size.
#include <cstdint>

#include "engine/platform/gpu/device_types.h"

namespace platform::gpu {

struct SurfaceMapping {
    int backWidth = 0, backHeight = 0;
    int surfaceWidth = 0, surfaceHeight = 0;

    bool operator==(const SurfaceMapping&) const = default;

    // A rectangle of the back buffer in framebuffer pixels, bottom-left origin.
    Rect ToSurface(const Rect& rect) const;
    // Turns the framebuffer's pixels (4 bytes each, rows bottom to top) into the back buffer's
    // (rows top to bottom, backWidth x 4 bytes each), the nearest framebuffer pixel for each.
    void CopyToBackBuffer(const uint8_t* surfacePixels, uint8_t* backPixels) const;
};

}  // namespace platform::gpu
