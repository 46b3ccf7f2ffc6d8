#pragma once
// The fatal path of the reflection library: a failed invariant of the registry or a property
// operation that a record does not support ends the process through the crash report.
#include <string>

namespace mflect {

// Appends " At file: "<file>", line: <line>" to the text, writes the crash report and ends the
// process with exit code 1.
[[noreturn]] void report_fatal(const std::string& text, const char* file, int line);

}  // namespace mflect

#define MFLECT_FATAL(text) ::mflect::report_fatal((text), __FILE__, __LINE__)
