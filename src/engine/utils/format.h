#pragma once
// printf-style formatting into a std::string.
#include <string>

#include "engine/core/log/log.h"

namespace Engine::Utils {

// The formatted text. A format the formatter refuses (such as a wide text that the "C" form
// cannot write) gives "" and a log line.
std::string Format(const char* format, ...) WF_PRINTF(1, 2);

// A translated format filled safely: the first token ("%d", "%s") becomes the value, "%%"
// becomes "%" as printf writes it, and every other character stays as it stands, so a
// translation can never pass a conversion of its own to the formatter.
std::string FillFormat(const std::string& format, const std::string& token, const std::string& value);

}  // namespace Engine::Utils
