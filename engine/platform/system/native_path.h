#pragma once
// Turns the engine's path texts into paths the operating system accepts.
#include <string>
#include <string_view>

namespace platform {

// The path with every '\' turned into '/'.
std::string NativePath(std::string_view path);

// NativePath, then, for a relative path that does not exist as written, each component is
// matched without regard to ASCII letter case against the folder's entries (the game data was
// made for a case-insensitive file system). Components that match nothing are kept as written,
// so the result also names a file still to be created. Folder listings are cached and
// re-read only when the folder changed.
std::string ResolvePath(std::string_view path);

// Drops the cached listing of the folder holding the path (after this process changed it).
void ForgetFolderOf(const std::string& nativePath);

// How many folder listings the case-insensitive lookup has read so far.
long FolderListingsRead();

}  // namespace platform
