/*
 * Takes an exclusive flock on a file and keeps its descriptor in fd_ while the lock is held;
 * Release closes the descriptor but leaves the file on disk.
 */
#include "engine/platform/system/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "engine/platform/system/native_path.h"

namespace platform {

InstanceLock::Result InstanceLock::Acquire(const std::string& folder, const std::string& name) {
    Release();
    const std::string native = NativePath(folder);
    std::error_code ignored;
    // The error can be ignored because open fails below if the folder is still absent.
    std::filesystem::create_directories(native, ignored);
    const std::string path = native + "/" + name;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return Result::Failed;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may change it.
        const bool busy = errno == EWOULDBLOCK;
        close(fd);
        return busy ? Result::HeldElsewhere : Result::Failed;
    }
    fd_ = fd;
    return Result::Acquired;
}

void InstanceLock::Release() {
    if (fd_ < 0) return;
    close(fd_);  // closing the last descriptor drops the lock
    fd_ = -1;
}

}  // namespace platform
