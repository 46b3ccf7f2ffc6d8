/*
 * Carries the parts of image handling that need no codec: reading a file, replacing a file, and
 * keeping size, pixels and palette consistent. LoadFile passes the loaded bytes to the virtual
 * LoadFromMemory, and saving to a path first runs the virtual stream save, so a codec gains both
 * file operations by overriding those two. The base versions stand for an operation the codec
 * lacks.
 */
#include "engine/media/image/file_image.h"

#include <sstream>
#include <string>

#include "engine/core/fs/file_api.h"
#include "engine/core/fs/file_manager.h"
#include "engine/core/memory/mem.h"

namespace {

constexpr int kPaletteEntries = 256;

// Built on the first call and shared by every image without a palette; entry 128 is 0xFF808080.
const uint32_t* GreyRamp() {
    static const std::vector<uint32_t> ramp = [] {
        std::vector<uint32_t> entries(kPaletteEntries);
        for (int i = 0; i < kPaletteEntries; ++i) {
            const auto grey = static_cast<uint8_t>(i);
            entries[i] = imgPaletteEntry(grey, grey, grey, 255);
        }
        return entries;
    }();
    return ramp.data();
}

}  // namespace

cFileImage::~cFileImage() = default;

int cFileImage::LoadFile(const char* path) {
    void* buffer = nullptr;
    const size_t size = fileLoad(path, &buffer);
    if (size == 0) return 1;
    // Files beyond 2 GiB are no images of ours.
    const int result = size > 0x7FFFFFFF ? 1 : LoadFromMemory(buffer, static_cast<int>(size));
    memFree(buffer);
    return result;
}

int cFileImage::LoadFromMemory(const void*, int) {
    return -1;
}

int cFileImage::ReadInfo(const char*) {
    return 0;
}

int cFileImage::save(std::ostream&) {
    return -1;
}

int cFileImage::save(const char* path) {
    if (path == nullptr || *path == '\0') return -1;
    // Encoded whole first, so that the file is only replaced by a complete one.
    std::ostringstream encoded(std::ios::binary);
    if (save(encoded) != 0) return -1;
    const std::string bytes = std::move(encoded).str();
    const size_t written = cFileManagerImpl::GetInstance()->SaveFile(path, bytes.data(), bytes.size());
    // An empty encoding counts as a failure, although zero bytes written would match its size.
    return written == bytes.size() && !bytes.empty() ? 0 : -1;
}

void cFileImage::Reset() {
    // The key index and key alpha keep their old values; they count only while hasColorKey_ is
    // set.
    width_ = height_ = bitsPerPixel_ = pitch_ = 0;
    flags_ = 0;
    hasColorKey_ = false;
    pixels_.clear();
    palette_.clear();
}

bool cFileImage::Allocate(int width, int height, int bitsPerPixel, bool zeroed) {
    const bool sizeOk = width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
    const bool depthOk = bitsPerPixel == 8 || bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
    if (!sizeOk || !depthOk) {
        Reset();
        return false;
    }
    width_ = width;
    height_ = height;
    bitsPerPixel_ = bitsPerPixel;
    // Rows are packed without padding: 100 pixels at 24 bits give a pitch of 300.
    pitch_ = width * (bitsPerPixel / 8);
    const size_t bytes = static_cast<size_t>(pitch_) * height;
    if (zeroed) {
        pixels_.assign(bytes, 0);
    } else {
        // Clearing first spares copying old pixels if the buffer has to grow, and leaves every
        // byte to the allocator's unset construction.
        pixels_.clear();
        pixels_.resize(bytes);
    }
    return true;
}

void cFileImage::SetPalette(std::vector<uint32_t> entries) {
    palette_ = std::move(entries);
    if (palette_.size() < kPaletteEntries) palette_.resize(kPaletteEntries, imgPaletteEntry(0, 0, 0, 255));
}

const uint32_t* cFileImage::GetPalette() const {
    return palette_.empty() ? GreyRamp() : palette_.data();
}
