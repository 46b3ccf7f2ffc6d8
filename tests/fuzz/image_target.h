#pragma once
// The body of the image fuzz targets: a decoder chosen by the file name on arbitrary bytes,
// then every copy of the decoded image into a 32-bit texture layout.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/media/image/file_image.h"

namespace fuzz {

// The copies cost microseconds a pixel under the fuzzer's instrumentation and take the same
// paths for every size, so they run on images of up to this many pixels only.
constexpr long long kCopyPixelBudget = 1 << 16;

inline void DecodeAndCopy(const char* fileName, const uint8_t* data, size_t size) {
    std::unique_ptr<cFileImage> image(cFileImage::CreateByExtension(fileName));
    if (image->LoadFromMemory(data, static_cast<int>(size)) != 0) return;
    const int width = image->GetWidth(), height = image->GetHeight();
    if (static_cast<long long>(width) * height > kCopyPixelBudget) return;
    std::vector<uint8_t> texture(static_cast<size_t>(width) * height * 4);
    image->Blt(0, 0, width, height, texture.data(), 0, 0, 4, width * 4, 8, 8, 8, 8, 16, 8, 0, 24);
    image->BltAlpha(0, 0, width, height, texture.data(), 0, 0, 4, width * 4, 8, 24);
    image->Dither(5, 6, 5);
}

}  // namespace fuzz
