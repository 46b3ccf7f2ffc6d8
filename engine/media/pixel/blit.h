#pragma once
// The rectangle copiers behind every conversion of pixels between memory layouts. A negative
// width or height mirrors the source; nothing is clipped: the caller keeps the rectangle inside
// both surfaces. Each answers false, writing nothing, for a layout it does not accept.
#include <cstdint>

#include "engine/media/pixel/pixel_format.h"

namespace QZEngine::Image {

bool Blit_RGBAToRGBA(int dstX, int dstY, const sPixelFormat& dstFormat, void* dst, int srcX, int srcY,
                     int width, int height, const sPixelFormat& srcFormat, const void* src);

// The source bytes are indices into the palette (32-bit entries, red in the lowest byte).
bool Blit_PaletteToRGBA(int dstX, int dstY, const sPixelFormat& dstFormat, void* dst, int srcX, int srcY,
                        int width, int height, const sPixelFormat& srcFormat, const void* src,
                        const uint32_t* palette);

// Writes the red channel of an 8-bit (through the palette) or 24-bit source into the alpha bits
// of a 32-bit destination or a 16-bit one with 4 alpha bits, keeping the other bits.
bool Blit_ChannelToAlpha(int dstX, int dstY, const sPixelFormat& dstFormat, void* dst, int srcX, int srcY,
                         int width, int height, const sPixelFormat& srcFormat, const void* src,
                         const uint32_t* palette);

}  // namespace QZEngine::Image
