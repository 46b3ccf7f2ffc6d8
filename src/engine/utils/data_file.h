#pragma once
// Choosing among the names a data file may have: the name itself, or the name in its usual
// folder with its usual extension.
#include <initializer_list>
#include <string>

namespace Engine::Utils {

// The first name that is an existing file (through the file manager), "" when none is.
std::string FirstExistingFile(std::initializer_list<std::string> names);

}  // namespace Engine::Utils
