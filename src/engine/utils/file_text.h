#pragma once
// The whole text of a data file found through the file manager.
#include <string>

namespace Engine::Utils {

enum class FileTextStatus { Read, Missing, Empty };

// The file's bytes into text; Missing when the file manager does not find it, Empty for an
// empty or unreadable file (text is then left empty).
FileTextStatus ReadFileText(const std::string& path, std::string& text);

// A missing file ("File doesn't exist: " and the name) and an empty or unreadable one are fatal
// at the caller's source position, which the report names.
std::string LoadFileText(const std::string& path, const char* file, int line);

}  // namespace Engine::Utils
