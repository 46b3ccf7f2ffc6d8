#pragma once
// The fatal path of the reflection library: a failed invariant of the registry or a property
// operation that a record does not support ends the process through the handler the program
// installs at start. The library itself knows nothing of how the program reports a crash.
#include <string>

namespace mflect {

// Receives the text of a fatal error and the source position that raised it. It ends the
// process or throws; the process aborts if it returns.
using fatal_handler = void (*)(const std::string& text, const char* file, int line);

// Installs the handler, or the default one for null, and returns the handler it replaces. The
// default writes "<file>:<line>: <text>" to standard error and aborts.
fatal_handler set_fatal_handler(fatal_handler handler);

// Passes the text and position to the installed handler.
[[noreturn]] void report_fatal(const std::string& text, const char* file, int line);

// Reports "Assertion failed. Expression: "<expression>"" as a fatal error.
[[noreturn]] void report_assertion_failed(const char* expression, const char* file, int line);

}  // namespace mflect

#define MFLECT_FATAL(text) ::mflect::report_fatal((text), __FILE__, __LINE__)
#define MFLECT_ASSERT(expression) \
    ((expression) ? static_cast<void>(0) : ::mflect::report_assertion_failed(#expression, __FILE__, __LINE__))
