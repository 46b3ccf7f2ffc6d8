/*
 * Each operation turns its path into a native one with ResolvePath and then asks the system. Those
 * that add, remove or rename an entry also call ForgetFolderOf, because ResolvePath matches names
 * against cached folder listings, and a change within one tick of the folder's time stamp could
 * otherwise go unnoticed.
 */
#include "engine/platform/system/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/platform/system/native_path.h"

namespace platform {

EntryKind GetEntryKind(std::string_view path, uint64_t* size) {
    struct stat info {};
    const std::string resolved = ResolvePath(path);
    // stat follows symbolic links, so a link whose target is gone counts as Missing. *size is
    // written for the File answer alone.
    if (resolved.empty() || stat(resolved.c_str(), &info) != 0) return EntryKind::Missing;
    if (S_ISDIR(info.st_mode)) return EntryKind::Folder;
    if (size) *size = static_cast<uint64_t>(info.st_size);
    return EntryKind::File;
}

bool CreateFolder(std::string_view path, bool withParents) {
    const std::string resolved = ResolvePath(path);
    if (resolved.empty()) return false;
    if (withParents) {
        // The search starts at 1 to skip a root slash. For a/b/c it makes a, then a/b, and leaves
        // the last folder to the call below; a parent that already exists is accepted.
        for (size_t slash = resolved.find('/', 1); slash != std::string::npos;
             slash = resolved.find('/', slash + 1)) {
            const std::string parent = resolved.substr(0, slash);
            if (mkdir(parent.c_str(), 0777) != 0 && errno != EEXIST) return false;
        }
    }
    const bool made = mkdir(resolved.c_str(), 0777) == 0;
    const int error = errno;  // the caller reports why
    ForgetFolderOf(resolved);
    errno = error;
    return made;
}

bool RemoveEmptyFolder(std::string_view path) {
    const std::string resolved = ResolvePath(path);
    const bool removed = !resolved.empty() && rmdir(resolved.c_str()) == 0;
    if (removed) ForgetFolderOf(resolved);
    return removed;
}

bool DeleteFile(std::string_view path) {
    const std::string resolved = ResolvePath(path);
    const bool removed = !resolved.empty() && unlink(resolved.c_str()) == 0;
    if (removed) ForgetFolderOf(resolved);
    return removed;
}

bool MoveFileNoReplace(std::string_view from, std::string_view to) {
    const std::string source = ResolvePath(from);
    const std::string target = ResolvePath(to);
    if (source.empty() || target.empty()) return false;
    // The kernel checks and renames in one step, so a file that appears at the target meanwhile is
    // not overwritten.
    bool moved = renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0;
    if (!moved && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the flag: a hard link also refuses an existing target.
        struct stat info {};
        // Folders cannot be hard-linked and are left out of this route; lstat looks at a symbolic
        // link itself, not at what it points to.
        moved = lstat(source.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) &&
                link(source.c_str(), target.c_str()) == 0 && unlink(source.c_str()) == 0;
    }
    if (moved) {
        ForgetFolderOf(source);
        ForgetFolderOf(target);
    }
    return moved;
}

// Entries are appended without clearing the vector, in the order the system gives them; an empty
// path lists the working folder.
bool ListFolder(std::string_view path, std::vector<FolderEntry>& entries) {
    const std::string resolved = ResolvePath(path);
    DIR* dir = opendir(resolved.empty() ? "." : resolved.c_str());
    if (!dir) return false;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        bool isFolder = entry->d_type == DT_DIR;
        // Some file systems report no type, and a link counts as what it points to, so both are
        // looked up; a broken link is listed as not a folder.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat info {};
            isFolder = fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
        }
        entries.push_back({name, isFolder});
    }
    closedir(dir);
    return true;
}

}  // namespace platform
