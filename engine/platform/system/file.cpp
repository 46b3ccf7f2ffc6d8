/*
 * Wraps a POSIX descriptor in one of two ways. Read, Append and ReadWrite open the resolved path
 * itself, while Write fills a temporary file beside the target, which Close puts in place by
 * fsync, close and rename, in that order. The first write error stays in error_ and makes Close
 * throw the temporary away, so a caller may write several times and test Close at the end. A
 * negative descriptor_ marks a closed file and leaves the destructor nothing to do. Temporaries of
 * a process that died halfway are left to RemoveLeftoverTemporaries.
 */
#include "engine/platform/system/file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "engine/platform/system/file_system.h"
#include "engine/platform/system/native_path.h"

namespace platform {
namespace {

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Syncing the folder makes the renamed entry itself durable; fsync on the file covers its
// contents.
bool SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

constexpr size_t kRandomDigits = 8;
// Marks the temporary files of this program, so the sweep of leftovers never takes a user's own
// file that happens to look alike.
constexpr std::string_view kTemporaryMark = ".wayforge-save-";

// Creates ".<name>.wayforge-save-<random>" beside the target with the target's permissions (or the usual
// ones for a new file).
int CreateTemporaryBeside(const std::string& target, std::string& temporary) {
    mode_t permissions = 0666;
    struct stat info {};
    // An existing target passes on its permission bits. A folder is turned down here, before data
    // is written to a temporary that could not be renamed over it.
    if (stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            errno = EISDIR;
            return -1;
        }
        permissions = info.st_mode & 07777;
    }
    const std::string folder = FolderOf(target);
    // O_EXCL refuses a name already taken, so a collision tries another number, up to 16 times,
    // while a different error ends the search at once. Should getrandom fail, the attempt number
    // still varies the name.
    for (int attempt = 0; attempt < 16; ++attempt) {
        uint32_t random = 0;
        if (getrandom(&random, sizeof random, 0) != sizeof random) random = static_cast<uint32_t>(attempt);
        char suffix[16];
        // Zero padding keeps the suffix at the eight digits IsTemporaryName expects: 0x2a becomes
        // 0000002a.
        std::snprintf(suffix, sizeof suffix, "%0*x", static_cast<int>(kRandomDigits), random);
        temporary = folder + "/." + FileNameOf(target) + std::string(kTemporaryMark) + suffix;
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
        if (fd >= 0) {
            if (permissions != 0666) fchmod(fd, permissions);  // the umask must not narrow a kept mode
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// The name CreateTemporaryBeside gives: '.', a name, the mark and the random hex digits.
bool IsTemporaryName(std::string_view name) {
    const size_t suffix = kTemporaryMark.size() + kRandomDigits;
    // The two extra characters are the leading dot and at least one character of the target's
    // name. With a mark of 15 and 8 digits the shortest match has 25 characters, such as
    // .a.wayforge-save-0000002a.
    if (name.size() < suffix + 2 || name[0] != '.' ||
        name.substr(name.size() - suffix, kTemporaryMark.size()) != kTemporaryMark)
        return false;
    for (const char c : name.substr(name.size() - kRandomDigits))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

std::unique_ptr<File> File::Open(std::string_view path, OpenMode mode, int* error) {
    const auto fail = [error](int code) {
        if (error) *error = code;
        return nullptr;
    };
    const std::string resolved = ResolvePath(path);
    if (resolved.empty()) return fail(ENOENT);
    if (mode == OpenMode::Write) {
        std::string temporary;
        const int fd = CreateTemporaryBeside(resolved, temporary);
        if (fd < 0) return fail(errno);
        return std::unique_ptr<File>(new File(fd, resolved, temporary));
    }
    int flags = O_CLOEXEC;
    switch (mode) {
        case OpenMode::Read:
            flags |= O_RDONLY;
            break;
        case OpenMode::Append:
            flags |= O_WRONLY | O_CREAT | O_APPEND;
            break;
        default:
            flags |= O_RDWR;
            break;
    }
    const int fd = open(resolved.c_str(), flags, 0666);
    if (fd < 0) return fail(errno);
    struct stat info {};
    // A folder can be opened for reading on POSIX, so it is refused here. The code is taken before
    // close, which may change errno.
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int code = S_ISDIR(info.st_mode) ? EISDIR : errno;
        close(fd);
        return fail(code);
    }
    // Append may have just created the file, and a cached listing would not know its name.
    if (mode == OpenMode::Append) ForgetFolderOf(resolved);
    return std::unique_ptr<File>(new File(fd, {}, {}));
}

File::File(int descriptor, std::string target, std::string temporary)
    : descriptor_(descriptor), target_(std::move(target)), temporary_(std::move(temporary)) {}

File::~File() {
    if (descriptor_ < 0) return;
    close(descriptor_);
    if (!temporary_.empty()) unlink(temporary_.c_str());
}

// A single read may return less than asked, so the loop goes on until count, the end or an error.
// Reading exactly up to the end leaves eof_ false: 10 bytes from a 10-byte file succeed, and the
// next Read of a byte sets it.
size_t File::Read(void* buffer, size_t count) {
    size_t done = 0;
    while (done < count && descriptor_ >= 0) {
        const ssize_t got = read(descriptor_, static_cast<char*>(buffer) + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    if (done < count) eof_ = true;
    return done;
}

size_t File::ReadAt(uint64_t offset, void* buffer, size_t count) const {
    size_t done = 0;
    while (done < count && descriptor_ >= 0) {
        const ssize_t got = pread(descriptor_, static_cast<char*>(buffer) + done, count - done,
                                  static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

size_t File::Write(const void* data, size_t count) {
    size_t done = 0;
    // This code stands when the file is already closed and the loop never runs; a write that
    // returns 0 is recorded as EIO.
    int code = EBADF;
    while (done < count && descriptor_ >= 0) {
        const ssize_t put = write(descriptor_, static_cast<const char*>(data) + done, count - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            code = put < 0 ? errno : EIO;
            break;
        }
        done += static_cast<size_t>(put);
    }
    if (done < count) Fail(code);
    return done;
}

bool File::Seek(uint64_t position) {
    if (descriptor_ < 0 || lseek(descriptor_, static_cast<off_t>(position), SEEK_SET) < 0) return false;
    eof_ = false;
    return true;
}

uint64_t File::Tell() const {
    const off_t position = descriptor_ < 0 ? -1 : lseek(descriptor_, 0, SEEK_CUR);
    return position < 0 ? 0 : static_cast<uint64_t>(position);
}

uint64_t File::Size() const {
    struct stat info {};
    if (descriptor_ < 0 || fstat(descriptor_, &info) != 0) return 0;
    return static_cast<uint64_t>(info.st_size);
}

// Write passes data straight to the descriptor, so no buffer waits here; the answer is whether the
// file is open and free of recorded errors. The disk sync of a replacing write happens in Close.
bool File::Flush() {
    return descriptor_ >= 0 && error_ == 0;
}

bool File::Close() {
    if (descriptor_ < 0) return false;
    if (temporary_.empty()) {
        if (close(descriptor_) != 0) Fail(errno);
        descriptor_ = -1;
        return error_ == 0;
    }
    // The contents must reach the disk before the rename, or a crash could leave the target's name
    // on a file with missing data.
    if (error_ == 0 && fsync(descriptor_) != 0) Fail(errno);
    if (close(descriptor_) != 0) Fail(errno);
    descriptor_ = -1;
    if (error_ == 0 && rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
    const bool ok = error_ == 0;
    if (!ok) {
        unlink(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    temporary_.clear();
    ForgetFolderOf(target_);
    SyncFolder(FolderOf(target_));
    return true;
}

void File::Fail(int error) {
    if (error_ == 0) error_ = error != 0 ? error : EIO;
}

int RemoveLeftoverTemporaries(std::string_view folder) {
    std::vector<FolderEntry> entries;
    if (!ListFolder(folder, entries)) return 0;
    int removed = 0;
    for (const FolderEntry& entry : entries)
        if (!entry.isFolder && IsTemporaryName(entry.name) &&
            DeleteFile(std::string(folder) + "/" + entry.name))
            ++removed;
    return removed;
}

}  // namespace platform
