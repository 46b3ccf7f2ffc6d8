#pragma once
// The name of the running program's file.
#include <string>

namespace platform {

// The file name the program was started as, without its folder ("wayforge").
std::string ProgramName();

}  // namespace platform
