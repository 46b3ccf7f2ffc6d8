#pragma once
// The fatal-error path shared by every subsystem.
// Interim: the report goes to standard error until crash report files are built.

// Prints and stores the fatal-error report and returns; the caller then ends the process.
void WriteCrashReport(const char* message);
// Ends the process at once with exit code 1.
[[noreturn]] void FatalExit();
// Builds the assertion text, reports it and ends the process.
[[noreturn]] void appAssertionFailed(const char* expression, const char* file, int line);

#define QZ_ASSERT(expression) \
    ((expression) ? static_cast<void>(0) : appAssertionFailed(#expression, __FILE__, __LINE__))
