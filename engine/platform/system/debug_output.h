#pragma once
// The stand-in for the debugger output: standard error.
#include <string_view>

namespace platform {

// Writes the text in one piece, so that texts of two threads never interleave.
void WriteDebugOutput(std::string_view text);

}  // namespace platform
