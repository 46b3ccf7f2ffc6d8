#pragma once
// The fatal-error path shared by every subsystem: the crash report "game-crash-<time>.txt" in
// the roaming user data folder with the message, the current level's file name and the call
// stack; the process then ends with exit code 1.
#include <cstdint>
#include <string>

// Prints and stores the fatal-error report and returns; the caller then ends the process.
// When the report file cannot be created the process ends at once with exit code -1.
void WriteCrashReport(const char* message);
// Ends the process at once with exit code 1 (no static destructors run).
[[noreturn]] void FatalExit();
// Reports "<text> At file: "<file>", line: <line>" and ends the process. Its form matches
// mflect::fatal_handler, so the reflection library's fatal errors end in the crash report too.
[[noreturn]] void appFatalErrorAt(const std::string& text, const char* file, int line);
// Reports "Assertion failed. Expression: "<expression>"" at the position and ends the process.
[[noreturn]] void appAssertionFailed(const char* expression, const char* file, int line);
// The same after "<reason>. ", for an assertion on data, whose reason names the file and the member.
[[noreturn]] void appAssertionFailed(const std::string& reason, const char* expression, const char* file,
                                     int line);

// "%Y-%m-%d-%H-%M-%S-" of the local time, then the milliseconds of the second (0-999, no padding).
std::string GetCrashTimestamp(int64_t unixMilliseconds);

// The game layer names the string that holds the current level's file name; the report
// prints it when it is not empty. The engine keeps only the pointer.
void appSetCrashReportLevelName(const std::string* levelName);

// Makes an uncaught exception a fatal error: the report carries the exception's text and the
// process ends with exit code 1.
void appInstallTerminateHandler();

#define QZ_ASSERT(expression) \
    ((expression) ? static_cast<void>(0) : appAssertionFailed(#expression, __FILE__, __LINE__))
