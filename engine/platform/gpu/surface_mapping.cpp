#include "engine/platform/gpu/surface_mapping.h"

#include <cmath>
#include <cstring>

namespace platform::gpu {
namespace {

// A coordinate of one side's length on the other's.
int scaled(int value, int from, int to) {
    if (from == to || from <= 0) return value;
    return static_cast<int>(std::lround(static_cast<double>(value) * to / from));
}

// The pixel of a side of `to` pixels whose centre is nearest to the centre of pixel `index` of a
// side of `from` pixels.
int nearest(int index, int from, int to) {
    if (from == to) return index;
    return static_cast<int>((2 * static_cast<int64_t>(index) + 1) * to / (2 * static_cast<int64_t>(from)));
}

}  // namespace

Rect SurfaceMapping::ToSurface(const Rect& rect) const {
    const int x0 = scaled(rect.x, backWidth, surfaceWidth);
    const int x1 = scaled(rect.x + rect.width, backWidth, surfaceWidth);
    const int y0 = scaled(rect.y, backHeight, surfaceHeight);
    const int y1 = scaled(rect.y + rect.height, backHeight, surfaceHeight);
    return {x0, surfaceHeight - y1, x1 - x0, y1 - y0};
}

void SurfaceMapping::CopyToBackBuffer(const uint8_t* surfacePixels, uint8_t* backPixels) const {
    const size_t surfacePitch = static_cast<size_t>(surfaceWidth) * 4,
                 backPitch = static_cast<size_t>(backWidth) * 4;
    for (int y = 0; y < backHeight; ++y) {
        const uint8_t* row =
            surfacePixels + (surfaceHeight - 1 - nearest(y, backHeight, surfaceHeight)) * surfacePitch;
        uint8_t* out = backPixels + y * backPitch;
        if (surfaceWidth == backWidth) {
            std::memcpy(out, row, backPitch);
            continue;
        }
        for (int x = 0; x < backWidth; ++x)
            std::memcpy(out + x * 4, row + nearest(x, backWidth, surfaceWidth) * 4, 4);
    }
}

}  // namespace platform::gpu
