/*
 * Moves a file over another in a fixed order: flush the source's data, rename it, then flush the
 * target's folder so that the new name lasts too. When rename reports that the paths lie on
 * different file systems, the bytes first go into a temporary file beside the target, and that
 * file is renamed instead. The source is unlinked only after this has succeeded.
 */
#include "engine/platform/system/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {
namespace {

// Closes the descriptor and keeps the errno of an earlier failure.
void CloseKeepingError(int fd) {
    const int saved = errno;
    close(fd);
    errno = saved;
}

bool SyncFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    CloseKeepingError(fd);
    return synced;
}

void SyncFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool CopyAll(int from, int to) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than offered, so the rest is offered again from done onwards.
        for (ssize_t done = 0; done < got;) {
            const ssize_t written = write(to, buffer + done, static_cast<size_t>(got - done));
            if (written < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += written;
        }
    }
}

// Copies from into a temporary file beside to, flushes it and renames it over to.
bool CopyOver(const std::string& from, const std::string& to) {
    const int source = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) return false;
    // mkostemp fills in the six X in place, so temporary holds the real name afterwards. Lying in
    // the target's folder, it can be renamed over the target.
    std::string temporary = to + ".XXXXXX";
    const int target = mkostemp(temporary.data(), O_CLOEXEC);
    if (target < 0) {
        CloseKeepingError(source);
        return false;
    }
    bool copied = CopyAll(source, target) && fsync(target) == 0;
    CloseKeepingError(source);
    // close stands first in the condition so that the descriptor is closed even when the copy
    // failed.
    copied = close(target) == 0 && copied;
    if (copied && rename(temporary.c_str(), to.c_str()) == 0) return true;
    // unlink may change errno, which the caller is to read.
    const int saved = errno;
    unlink(temporary.c_str());
    errno = saved;
    return false;
}

}  // namespace

bool ReplaceFile(const std::string& from, const std::string& to) {
    // The data reaches the disk before the name does, so a crash never leaves a cut target.
    if (!SyncFile(from)) return false;
    if (rename(from.c_str(), to.c_str()) == 0) {
        SyncFolderOf(to);
        return true;
    }
    if (errno != EXDEV || !CopyOver(from, to)) return false;
    SyncFolderOf(to);
    unlink(from.c_str());
    return true;
}

}  // namespace platform
