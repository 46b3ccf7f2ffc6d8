#pragma once
// printf-style formatting into a std::string.
#include <string>

#include "engine/core/log/log.h"

namespace Engine::Utils {

// The formatted text. A format the formatter refuses (such as a wide text that the "C" form
// cannot write) gives "" and a log line.
std::string Format(const char* format, ...) WF_PRINTF(1, 2);

}  // namespace Engine::Utils
