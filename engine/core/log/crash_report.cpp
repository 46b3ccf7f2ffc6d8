#include "engine/core/log/crash_report.h"

#include <cstdio>
#include <cstdlib>
#include <string>

void WriteCrashReport(const char* message) { std::fprintf(stderr, "%s\n", message ? message : ""); }

void FatalExit() { std::_Exit(1); }

void appAssertionFailed(const char* expression, const char* file, int line) {
    const std::string text = std::string("Assertion failed. Expression: \"") + expression + "\" At file: \"" + file +
                             "\", line: " + std::to_string(line);
    WriteCrashReport(text.c_str());
    FatalExit();
}
