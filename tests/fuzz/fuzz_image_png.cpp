// The PNG decoder on arbitrary bytes, then every copy of a decoded image into a 32-bit
// texture layout.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/media/image/file_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<cFileImage> image(cFileImage::CreateByExtension("fuzz.png"));
    if (image->LoadFromMemory(data, static_cast<int>(size)) != 0) return 0;
    const int width = image->GetWidth(), height = image->GetHeight();
    std::vector<uint8_t> texture(static_cast<size_t>(width) * height * 4);
    image->Blt(0, 0, width, height, texture.data(), 0, 0, 4, width * 4, 8, 8, 8, 8, 16, 8, 0, 24);
    image->BltAlpha(0, 0, width, height, texture.data(), 0, 0, 4, width * 4, 8, 24);
    image->Dither(5, 6, 5);
    return 0;
}
