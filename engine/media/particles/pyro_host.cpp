/*
 * Builds the callbacks through which the particle kit reads files, decodes PNG bitmaps and writes
 * log lines. Both loaders answer false on failure, and their output counts only after true.
 */
#include "engine/media/particles/pyro_host.h"

#include <cstring>

#include "engine/core/fs/file_manager.h"
#include "engine/core/log/log.h"
#include "engine/core/memory/mem.h"
#include "engine/media/image/png_image.h"

namespace {

bool readFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
    cFileManager* files = cFileManagerImpl::GetInstance();
    // Asked first, so that an oversized file is never read.
    if (files->GetFileSize(path.c_str()) > maxBytes) return false;
    void* buffer = nullptr;
    const size_t size = files->LoadFile(path.c_str(), &buffer);
    // The limit is tested again on the size really loaded, which is the one that governs the copy.
    // An empty file counts as a failure.
    if (size > 0 && size <= maxBytes) {
        bytes.resize(size);
        std::memcpy(bytes.data(), buffer, size);
    }
    memFree(buffer);
    return size > 0 && size <= maxBytes;
}

bool decodePng(const std::string& path, const std::vector<uint8_t>& bytes,
               PyroParticles::PyroBitmap& bitmap) {
    cPNGImage image;
    if (image.LoadFromMemory(bytes.data(), static_cast<int>(bytes.size())) != 0) return false;
    bitmap.width = image.GetWidth();
    bitmap.height = image.GetHeight();
    bitmap.pixels.resize(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height) * 4);
    // Asks for rows of width * 4 bytes without padding, which is exactly the size reserved above;
    // Blt answers 0 on success.
    return image.Blt(0, 0, bitmap.width, bitmap.height, bitmap.pixels.data(), 0, 0, 4, bitmap.width * 4, 8, 8,
                     8, 8, 0, 8, 16, 24) == 0;
}

}  // namespace

PyroParticles::PyroHost grMakePyroHost() {
    return {readFile, decodePng, [](const std::string& line) { logPrintf("%s", line.c_str()); }};
}
