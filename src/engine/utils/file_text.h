#pragma once
// The whole text of a data file, found through the file manager or read straight from disk.
#include <string>

namespace Engine::Utils {

enum class FileTextStatus { Read, Missing, Empty };

// The file's bytes into text; Missing when the file manager does not find it, Empty for an
// empty or unreadable file (text is then left empty).
FileTextStatus ReadFileText(const std::string& path, std::string& text);

// The whole text of a file straight from the working folder (no packs are searched); false, with
// the system's error number in `error` where given, when it cannot be opened (a folder cannot).
bool ReadPlainFileText(const std::string& path, std::string& text, int* error = nullptr);

// A missing file ("File doesn't exist: " and the name) and an empty or unreadable one are fatal
// at the caller's source position, which the report names.
std::string LoadFileText(const std::string& path, const char* file, int line);

}  // namespace Engine::Utils
