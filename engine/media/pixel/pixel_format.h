#pragma once
// The description of a surface that the rectangle copiers read or write.
#include <cstdint>

struct sPixelFormat {
    int bitsPerPixel = 0;
    int redBits = 0, greenBits = 0, blueBits = 0, alphaBits = 0;
    // The position of each channel's lowest bit in the pixel read as a little-endian integer.
    int redShift = 0, greenShift = 0, blueShift = 0, alphaShift = 0;
    int pitch = 0;         // bytes per row
    bool indexed = false;  // 8-bit indices into a palette of 32-bit entries
    bool hasColorKey = false;
    uint32_t colorKey = 0;  // in this format's channel layout
    uint8_t keyAlpha = 0;
};
