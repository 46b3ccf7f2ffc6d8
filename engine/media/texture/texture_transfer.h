#pragma once
// Pixel transfers into locked texture levels. Coordinates and sizes are those of level 0 and
// are shifted right by the level.
#include <cstdint>

#include "engine/media/render/texture_format.h"

class cFileImage;

// Every pixel of the rectangle gets the colour (bytes red, green, blue, alpha) in the
// format's layout; answers the bytes written.
int grFillTextureRect(const sTextureFormat& format, int level, void* bits, int x, int y, int width,
                      int height, int bytesPerPixel, int pitch, const uint8_t colour[4]);
// Copies the image's rectangle (and the alpha image's into the alpha bits) to the destination;
// answers width x bytes per pixel x height after the shifts.
int grBlitImageToTexture(const sTextureFormat& format, cFileImage* image, cFileImage* alphaImage, int x,
                         int y, int width, int height, int level, void* bits, int dstX, int dstY, int pitch);
// A colour (bytes red, green, blue, alpha) in the format's layout.
uint32_t grPackColour(const sTextureFormat& format, const uint8_t colour[4]);
