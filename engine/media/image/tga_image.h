#pragma once
// TGA images: uncompressed colour-mapped (type 1), true-colour (type 2) and grey (type 3)
// files are read; saving writes uncompressed true colour through the Libtga module.
#include "engine/media/image/file_image.h"

class cTGAImage : public cFileImage {
public:
    ~cTGAImage() override;
    // 1 for data that is not a TGA of the kinds above or shorter than its header announces.
    int LoadFromMemory(const void* data, int size) override;
    int ReadInfo(const char* path) override;
    // 24- and 32-bit images only (-1 for others); 1 when the file cannot be written.
    int save(const char* path) override;
};
