#pragma once
// PNG images read from memory by our own chunk reader over libdeflate (png_chunks.h,
// png_pixels.h) and written through libpng; the size query reads only the file's start
// (stb_image). Samples come back 8 bits wide: 16-bit samples are stripped, 1-, 2- and 4-bit
// grey is widened to 8 bits and palette images stay 8-bit indices.
#include "engine/media/image/file_image.h"

class cPNGImage : public cFileImage {
public:
    ~cPNGImage() override;
    int LoadFromMemory(const void* data, int size) override;
    int ReadInfo(const char* path) override;
    // RGB and RGBA images only (-1 for others); 1 when libpng fails.
    int save(std::ostream& stream) override;
    using cFileImage::save;
};
