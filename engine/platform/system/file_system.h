#pragma once
// Folders and file entries of the operating system. Every path may use '\' and resolves like
// ResolvePath (relative paths without regard to letter case).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class EntryKind { Missing, File, Folder };

// What the path names; the size of a file goes to *size when given.
EntryKind GetEntryKind(std::string_view path, uint64_t* size = nullptr);

// Creates one folder, or with parents the missing folders along the path. False when the
// folder could not be made or already existed.
bool CreateFolder(std::string_view path, bool withParents);
bool RemoveEmptyFolder(std::string_view path);
bool DeleteFile(std::string_view path);  // files only, never folders
// Moves a file; fails when the target exists (never replaces it).
bool MoveFileNoReplace(std::string_view from, std::string_view to);

struct FolderEntry {
    std::string name;
    bool isFolder;
};
// The entries of a folder without "." and ".."; false when it cannot be read.
bool ListFolder(std::string_view path, std::vector<FolderEntry>& entries);

}  // namespace platform
