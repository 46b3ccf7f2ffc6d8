/*
 * Writes solid colours and image rectangles into texture memory that the caller has locked. Both
 * writers first scale level 0 coordinates down to the given level. The fill packs its colour once
 * and copies those bytes to each pixel, while the blit hands the format's bit layout to the image
 * objects, which do the copying.
 */
#include "engine/media/texture/texture_transfer.h"

#include <cstring>

#include "engine/media/image/file_image.h"

uint32_t grPackColour(const sTextureFormat& f, const uint8_t colour[4]) {
    const uint8_t bits[4] = {f.redBits, f.greenBits, f.blueBits, f.alphaBits};
    const uint8_t shifts[4] = {f.redShift, f.greenShift, f.blueShift, f.alphaShift};
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        if (bits[i] == 0) continue;
        // Keeps the top bits of a channel: 255 in 5 bits at shift 11 becomes 31 << 11, or 0xF800.
        // A channel may have at most 8 bits, or the right shift would be negative.
        value |= (uint32_t{colour[i]} >> (8 - bits[i])) << shifts[i];
    }
    return value;
}

int grFillTextureRect(const sTextureFormat& format, int level, void* bits, int x, int y, int width,
                      int height, int bytesPerPixel, int pitch, const uint8_t colour[4]) {
    // A small rectangle can vanish: width 1 at level 1 becomes 0, and nothing is written.
    x >>= level, y >>= level, width >>= level, height >>= level;
    if (bits == nullptr || width <= 0 || height <= 0 || bytesPerPixel <= 0 || bytesPerPixel > 4) return 0;
    const uint32_t value = grPackColour(format, colour);
    // Low byte first whatever the host's byte order; the limit of 4 bytes per pixel keeps the copy
    // inside this array.
    uint8_t pixel[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                        static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    for (int row = 0; row < height; ++row) {
        uint8_t* out = static_cast<uint8_t*>(bits) + static_cast<size_t>(y + row) * pitch +
                       static_cast<size_t>(x) * bytesPerPixel;
        for (int column = 0; column < width; ++column)
            std::memcpy(out + column * bytesPerPixel, pixel, bytesPerPixel);
    }
    return width * height * bytesPerPixel;
}

int grBlitImageToTexture(const sTextureFormat& format, cFileImage* image, cFileImage* alphaImage, int x,
                         int y, int width, int height, int level, void* bits, int dstX, int dstY, int pitch) {
    x >>= level, y >>= level, width >>= level, height >>= level, dstX >>= level, dstY >>= level;
    const int bytesPerPixel = format.bytesPerPixel;
    if (image != nullptr) {
        image->Blt(x, y, width, height, bits, dstX, dstY, bytesPerPixel, pitch, format.redBits,
                   format.greenBits, format.blueBits, format.alphaBits, format.redShift, format.greenShift,
                   format.blueShift, format.alphaShift);
    }
    // Runs after the colour blit, which is given the alpha bits too, so the alpha image has the
    // last word.
    if (alphaImage != nullptr) {
        alphaImage->BltAlpha(x, y, width, height, bits, dstX, dstY, bytesPerPixel, pitch, format.alphaBits,
                             format.alphaShift);
    }
    return width * bytesPerPixel * height;
}
