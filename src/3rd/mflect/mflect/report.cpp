#include "mflect/report.h"

#include "engine/core/log/crash_report.h"

namespace mflect {

void report_fatal(const std::string& text, const char* file, int line) {
    const std::string report = text + " At file: \"" + file + "\", line: " + std::to_string(line);
    WriteCrashReport(report.c_str());
    FatalExit();
}

}  // namespace mflect
