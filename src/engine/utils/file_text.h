#pragma once
// The whole text of a data file found through the file manager.
#include <string>

namespace Engine::Utils {

// A missing file ("File doesn't exist: " and the name) and an empty or unreadable one are fatal
// at the caller's source position, which the report names.
std::string LoadFileText(const std::string& path, const char* file, int line);

}  // namespace Engine::Utils
