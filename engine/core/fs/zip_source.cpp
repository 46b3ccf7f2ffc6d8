/*
 * Serves bounded reads from a memory block or from a window of an open file. Both clamp a request
 * to the bytes they hold, and the window also shifts it by its start. Open checks the window once,
 * and later reads rely on that.
 */
#include "engine/core/fs/zip_source.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/system/file.h"

namespace QZEngine::FS {

size_t MemoryZipSource::ReadAt(uint64_t offset, void* buffer, size_t count) const {
    if (offset >= size_) return 0;
    // With 10 bytes, a read of 4 at offset 8 copies 2.
    const size_t copied = std::min<uint64_t>(count, size_ - offset);
    std::memcpy(buffer, data_ + offset, copied);
    return copied;
}

std::unique_ptr<FileWindowZipSource> FileWindowZipSource::Open(const std::string& path, uint64_t offset,
                                                               uint64_t length) {
    std::unique_ptr<platform::File> file = platform::File::Open(path, platform::OpenMode::Read);
    if (!file) return nullptr;
    const uint64_t fileSize = file->Size();
    // A window that runs past the end of the file is a cut pack: its end would never be read.
    if (offset > fileSize || length > fileSize - offset) return nullptr;
    const uint64_t windowLength = length ? length : fileSize - offset;
    return std::unique_ptr<FileWindowZipSource>(
        new FileWindowZipSource(std::move(file), offset, windowLength));
}

FileWindowZipSource::FileWindowZipSource(std::unique_ptr<platform::File> file, uint64_t offset,
                                         uint64_t length)
    : file_(std::move(file)), offset_(offset), length_(length) {}

// Defined here because the header only forward-declares platform::File, which unique_ptr needs
// complete to delete.
FileWindowZipSource::~FileWindowZipSource() = default;

size_t FileWindowZipSource::ReadAt(uint64_t offset, void* buffer, size_t count) const {
    if (offset >= length_) return 0;
    return file_->ReadAt(offset_ + offset, buffer, std::min<uint64_t>(count, length_ - offset));
}

}  // namespace QZEngine::FS
