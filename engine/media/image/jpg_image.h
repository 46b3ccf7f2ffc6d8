#pragma once
// JPEG images through libjpeg, read from memory: colour files give 24-bit images, greyscale
// files 8-bit images read through the grey ramp. CMYK and YCCK files are refused.
#include "engine/media/image/file_image.h"

class cJPGImage : public cFileImage {
public:
    ~cJPGImage() override;
    int LoadFromMemory(const void* data, int size) override;
    // 24- and 32-bit images only (-1 for others; the alpha byte is dropped); 1 when libjpeg fails.
    int save(std::ostream& stream) override;
    using cFileImage::save;
};
