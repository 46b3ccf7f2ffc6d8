/*
 * Turns an image file into a square of side x side 32-bit pixels, cropping a larger image and
 * padding a smaller one with zeros. Each failure is logged with the caller's word for the image
 * and gives an empty vector.
 */
#include "engine/app/image_pixels.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/fs/file_api.h"
#include "engine/core/log/log.h"
#include "engine/core/memory/mem.h"
#include "engine/media/image/file_image.h"
#include "engine/platform/system/native_path.h"

std::vector<uint32_t> appLoadImagePixels(const char* path, int side, const char* what) {
    const char* name = path ? path : "";
    cFileImage* image = cFileImage::CreateByExtension(name);
    if (!image) {
        gerrPrintf("Failed to create %s image object (%s)", what, platform::NativePath(name).c_str());
        return {};
    }
    void* bytes = nullptr;
    // A null or empty path counts as size 0 and ends in the load error below.
    const size_t size = *name ? fileLoad(name, &bytes) : 0;
    std::vector<uint32_t> pixels;
    if (size == 0 || image->LoadFromMemory(bytes, static_cast<unsigned>(size)) != 0) {
        gerrPrintf("Failed to load %s image file %s", what, platform::NativePath(name).c_str());
    } else {
        // Only the top-left square can show, so only it is converted: an image of any size
        // costs the same small buffer.
        const int width = std::min(std::abs(image->GetWidth()), side);
        const int height = std::min(std::abs(image->GetHeight()), side);
        // Zeros fill what the image does not cover: with side 64, a 100 x 32 image copies 64 x 32
        // and leaves 32 rows zero.
        pixels.assign(static_cast<size_t>(side) * side, 0);
        if (image->Blt(0, 0, width, height, pixels.data(), 0, 0, 4, side * 4, 8, 8, 8, 8, 16, 8, 0, 24) !=
            0) {
            gerrPrintf("Cannot load %s data FileImage->Blt(): %s", what, platform::NativePath(name).c_str());
            // Drops the buffer so that callers can take empty as failure.
            pixels.clear();
        }
    }
    memFree(bytes);
    delete image;
    return pixels;
}
