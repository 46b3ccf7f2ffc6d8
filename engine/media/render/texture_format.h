#pragma once
// A device surface format with its channel bit counts and shifts (the layout the copiers use).
#include <cstdint>

struct sTextureFormat {
    int32_t format = 0;  // platform::gpu::Format value
    uint8_t redBits = 0, greenBits = 0, blueBits = 0, alphaBits = 0;
    uint8_t redShift = 0, greenShift = 0, blueShift = 0, alphaShift = 0;
    uint8_t reserved[16] = {};
    int32_t bytesPerPixel = 0;
};
static_assert(sizeof(sTextureFormat) == 32);
