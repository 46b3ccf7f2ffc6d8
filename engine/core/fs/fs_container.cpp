/*
 * Keeps one lazily opened, reference-counted read handle per pack, with a mutex around opening and
 * dropping it.
 */
#include "engine/core/fs/fs_container.h"

#include "engine/platform/system/file.h"

namespace QZEngine::FS {

std::shared_ptr<platform::File> CFSContainer::Open() {
    std::lock_guard lock(handleMutex_);
    // A failed open leaves the handle null, so the next call tries again.
    if (!handle_) handle_ = platform::File::Open(fullPath_, platform::OpenMode::Read);
    return handle_;
}

void CFSContainer::Close() {
    std::lock_guard lock(handleMutex_);
    handle_.reset();
}

void CFSContainer::SetSource(const std::string& fullPath, uint64_t windowOffset, uint64_t windowLength,
                             const std::string& mountPoint) {
    fullPath_ = fullPath;
    windowOffset_ = windowOffset;
    windowLength_ = windowLength;
    mountPoint_ = mountPoint;
}

}  // namespace QZEngine::FS
